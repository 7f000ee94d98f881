/*
 * Copies the chosen part of one base record into another. All takes every part, each other part
 * takes only its own fields, and the record's number is never touched.
 */
#include "model/base_record.h"

namespace vorlan {

void CopyBaseFields(TBasisTeil& target, const TBasisTeil& source, BasePart part) {
    const bool all = part == BasePart::All;
    if (all || part == BasePart::Name) target.name = source.name;
    // Build days travel with the layout because there is one day count per layout cell.
    if (all || part == BasePart::Layout) {
        target.layout = source.layout;
        target.buildDays = source.buildDays;
    }
    if (all || part == BasePart::Stores) {
        target.stores = source.stores;
        target.staff1 = source.staff1;
        target.staff2 = source.staff2;
    }
    if (all || part == BasePart::Projects) {
        target.projectCounts = source.projectCounts;
        target.projectValues = source.projectValues;
    }
}

}  // namespace vorlan
