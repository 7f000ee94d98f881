#pragma once

#include <optional>
#include <string>

#include "session/file_steps.h"

namespace vorlan {

// ASTORE.DAT: records of 12 bytes, 50 in UFO and early TFTD, 300 in later TFTD versions.
inline constexpr int kAlienRecordSize = 12;
inline constexpr FileNeeds kAlienNeeds{50 * kAlienRecordSize, 50 * kAlienRecordSize};

// The load's step: every record whose race byte is set, with its record number; the list holds
// as many aliens as the file has records.
void ReadAlienFile(Session& session, const FileImage* image);
// The save's step: each alien into its own record, and the records of aliens removed since the
// load back to twelve zero bytes. An empty record no alien holds is left as it is, stray bytes
// and all; so a new alien in such a record differs from it wherever it holds no zero, and goes in
// whole.
bool WriteAlienFile(const Session& session, const TSpielDaten& data, SaveImages& images);

// "Erschaffen": a new alien of race 1 and rank 1 in the first base, in the first record no
// current alien holds. nullptr, after the list's box, when every record is taken, or after a
// message when the save has no base.
TAlienTeil* CreateAlien(Session& session);
// ResTable: the message that refuses a new transfer or alien while the save has no base to take
// it in (location 0 would be no base at all).
inline constexpr int kResNoBaseToTakeIn = 191;
// "Abbrechen" of the panel that opened for the alien just created: the alien goes as if never
// created, and Modified is what it was before. Only the last alien of the list; false and
// nothing changed otherwise.
bool DiscardCreatedAlien(Session& session, int number, bool modifiedBefore);
// "Eleminieren": removes the alien from the current list (the original one keeps mirroring the
// file, so the save clears its record). An alien in transit also ends the transfer that would
// deliver it.
void RemoveAlien(Session& session, int number);
// "Ändern"'s "OK": race and rank items of their boxes (item k = race or rank k + 1) and the base
// chosen by its item in the base boxes; an alien in transit keeps its location.
void ChangeAlien(Session& session, int number, int raceItem, int rankItem,
                 std::optional<int> baseItem);
// "Originalwerte": the alien as the file holds it, one in transit with the transfer that delivers
// it; one created since the load returns to what it was created as.
void RestoreAlien(Session& session, int number);

// What the list shows of an alien; texts from the data-name and message tables.
std::string AlienRaceText(const Session& session, const TAlienTeil& alien);
std::string AlienRankText(const Session& session, const TAlienTeil& alien);
std::string AlienBaseText(const Session& session, const TAlienTeil& alien);

}  // namespace vorlan
