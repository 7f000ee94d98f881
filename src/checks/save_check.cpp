/*
 * Checks a loaded save against the capacity, research and stores limits of each base, keeps only
 * the findings whose files were read whole, lists the unread files, tells new findings from old
 * ones and turns findings into texts. CheckSave runs CheckLinks, then CheckLimits, which walks the
 * base slots through CheckBase, CountAt and CountIncoming, then UnreadFiles. kLinkNeeds and
 * kLimitNeeds give each rule the set of file bits it compares and its subject. A finding is
 * dropped when any file in its set is unread. LimitFindingText picks a text by rule, then swaps in
 * the TFTD wording and the variant that counts what is on its way.
 */
#include "checks/save_check.h"

#include <algorithm>
#include <array>

#include "bases/base_stores.h"
#include "research/research_edit.h"
#include "research/research_files.h"
#include "text/text_format.h"

namespace vorlan {

namespace {

// Finished facilities of one layout code; cells still being built hold nothing yet.
int Finished(const TBasisTeil& base, int code) {
    // Counts only cells whose code matches and whose build days are 0. For example, two cells
    // holding code 1, one of them with 5 build days left, count as 1.
    int count = 0;
    for (std::size_t cell = 0; cell < base.layout.size(); ++cell)
        if (base.layout[cell] == code && base.buildDays[cell] == 0) ++count;
    return count;
}

// Any rank other than the dead rank counts as alive, so wounded or recovering soldiers still need
// room.
bool IsAlive(const TSoldatTeil& soldier) {
    return soldier.rank != kSoldierDead;
}

// Soldiers are matched to a base by slot, while craft, aliens and transfers are matched by the
// base's location byte. trainees is a subset of soldiers, not an extra count.
struct BaseCounts {
    int craft = 0;
    int soldiers = 0;
    int trainees = 0;
    int aliens = 0;
    // On their way to the base: the games keep room for them, so a full base cannot take them.
    int incomingCraft = 0;
    int incomingPeople = 0;
    int incomingAliens = 0;
};

// Only transfers with hours left whose destination is this location count. Each one adds its
// quantity, so a transfer of 3 engineers adds 3 people. Goods and any other kind add nothing.
void CountIncoming(const TSpielDaten& data, std::uint8_t location, BaseCounts& counts) {
    for (const auto& transfer : data.Transfers.Records()) {
        if (transfer->hours == 0 || transfer->destination != location) continue;
        switch (transfer->kind) {
            case kTransferCraft:
                counts.incomingCraft += transfer->quantity;
                break;
            case kTransferSoldier:
            case kTransferScientists:
            case kTransferEngineers:
                counts.incomingPeople += transfer->quantity;
                break;
            case kTransferLiveAlien:
                counts.incomingAliens += transfer->quantity;
                break;
            default:
                break;
        }
    }
}

// `slot` indexes BaseLoc, so it must be a valid slot. Removed craft (kCraftRemoved) and alien
// records with race 0 are skipped as empty.
BaseCounts CountAt(const TSpielDaten& data, int slot) {
    const std::uint8_t location = data.BaseLoc[static_cast<std::size_t>(slot)];
    BaseCounts counts;
    for (const auto& craft : data.Crafts.Records())
        if (craft->type != kCraftRemoved && craft->homeBase == location) ++counts.craft;
    for (const auto& soldier : data.Soldiers.Records()) {
        if (!IsAlive(*soldier) || soldier->base != slot) continue;
        ++counts.soldiers;
        if (soldier->psiTraining != 0) ++counts.trainees;
    }
    for (const auto& alien : data.Aliens.Records())
        if (alien->race != 0 && alien->location == location) ++counts.aliens;
    CountIncoming(data, location, counts);
    return counts;
}

void CheckBase(const TSpielDaten& data, int gameKind, const TBasisTeil& base,
               std::vector<LimitFinding>& found) {
    const int slot = base.number;
    // The lambda records a finding only when the count plus what is incoming exceeds the limit,
    // and it stores that sum as `count`. For example, 2 craft at home, 1 incoming and 2 finished
    // hangars give 3 > 2, recorded as count 3, limit 2, incoming 1. The subject is always 0 here.
    const BaseCounts counts = CountAt(data, slot);
    auto beyond = [&](LimitRule rule, int count, int limit, int incoming = 0) {
        if (count + incoming > limit)
            found.push_back({rule, slot, 0, count + incoming, limit, incoming});
    };
    // Only the topics this game has are summed, so entries past ResearchTopics(gameKind) never add
    // scientists.
    const int topics = ResearchTopics(gameKind);
    int onProjects = 0;
    for (int topic = 0; topic < topics; ++topic)
        onProjects += base.projectCounts[static_cast<std::size_t>(topic)];

    beyond(LimitRule::CraftBeyondHangars, counts.craft,
           kCraftPerHangar * Finished(base, kHangarTopLeft), counts.incomingCraft);
    // Soldiers and both staff fields share the quarters. For example, 40 soldiers, 10 engineers
    // and 10 scientists come to 60, which exceeds the 50 of one finished living quarters.
    beyond(LimitRule::PeopleBeyondQuarters, counts.soldiers + base.staff1 + base.staff2,
           kPeoplePerQuarters * Finished(base, kLivingQuartersCode), counts.incomingPeople);
    beyond(LimitRule::AliensBeyondContainment, counts.aliens,
           kAliensPerContainment * Finished(base, kAlienContainmentCode), counts.incomingAliens);
    // staff2 is the base's scientists (staff1 its engineers), as BASE.DAT keeps them.
    beyond(LimitRule::ProjectScientistsBeyondStaff, onProjects, base.staff2);
    // The same sum is held against the laboratories as well, so one base can yield both
    // project-scientist findings at once.
    beyond(LimitRule::ProjectScientistsBeyondLaboratories, onProjects,
           kScientistsPerLaboratory * Finished(base, kLaboratoryCode));
    beyond(LimitRule::TraineesBeyondPsiLaboratories, counts.trainees,
           kTraineesPerPsiLaboratory * Finished(base, kPsiLaboratoryCode));

    for (int topic = 0; topic < topics; ++topic) {
        const auto at = static_cast<std::size_t>(topic);
        // Days left mark a project, whether or not scientists work on it.
        if (base.projectValues[at] == 0) continue;
        // Researched is tested first, so a topic that is both researched and not researchable
        // yields only ProjectAlreadyResearched. The topic becomes the finding's subject.
        if (data.Researched[at])
            found.push_back({LimitRule::ProjectAlreadyResearched, slot, topic});
        else if (!data.Researchable[at])
            found.push_back({LimitRule::ProjectNotResearchable, slot, topic});
    }
    // Only the entries the game uses are checked. A negative quantity is kept in `count` and
    // `limit` stays 0.
    for (int entry = 0; entry < UsedStoresEntries(gameKind); ++entry) {
        const int quantity = base.stores[static_cast<std::size_t>(entry)];
        if (quantity < 0) found.push_back({LimitRule::NegativeStores, slot, entry, quantity});
    }
}

// count, limit and incoming are ignored, so a base that moves further beyond a limit still matches
// its older finding.
bool SameFinding(const LimitFinding& a, const LimitFinding& b) {
    return a.rule == b.rule && a.base == b.base && a.subject == b.subject;
}

// Indexed by the LimitRule value, so the order must follow the enum exactly.
constexpr std::array<int, kLimitRuleCount> kRuleTexts = {
    kResLimitCraftBeyondHangars,
    kResLimitPeopleBeyondQuarters,
    kResLimitAliensBeyondContainment,
    kResLimitProjectScientistsBeyondStaff,
    kResLimitProjectScientistsBeyondLaboratories,
    kResLimitTraineesBeyondPsiLaboratories,
    kResLimitProjectNotResearchable,
    kResLimitProjectAlreadyResearched,
    kResLimitNegativeStores,
};

// The texts of the capacity rules for a finding that counts what is on its way.
int IncomingText(LimitRule rule) {
    // Only reached when `incoming` is non-zero, which only the three capacity rules set. The
    // default branch therefore serves AliensBeyondContainment.
    switch (rule) {
        case LimitRule::CraftBeyondHangars:
            return kResLimitCraftIncoming;
        case LimitRule::PeopleBeyondQuarters:
            return kResLimitPeopleIncoming;
        default:
            return kResLimitAliensIncoming;
    }
}

// The entry of a limit text in the game's own words: TFTD names some facilities otherwise.
int InGamesWords(int number, int gameKind) {
    // Only gameKind 1 takes the TFTD entries. Numbers that have no TFTD wording pass through
    // unchanged.
    if (gameKind != 1) return number;
    switch (number) {
        case kResLimitCraftBeyondHangars:
            return kResTftdLimitCraftBeyondHangars;
        case kResLimitAliensBeyondContainment:
            return kResTftdLimitAliensBeyondContainment;
        case kResLimitTraineesBeyondPsiLaboratories:
            return kResTftdLimitTraineesBeyondPsiLaboratories;
        case kResLimitCraftIncoming:
            return kResTftdLimitCraftIncoming;
        case kResLimitAliensIncoming:
            return kResTftdLimitAliensIncoming;
        default:
            return number;
    }
}

// The files a rule compares, as a set of GameFileIndex bits, and what it is about. Every rule
// names bases, which BASE.DAT and LOC.DAT place.
using FileSet = unsigned;
// Each GameFileIndex becomes one bit, so a set can hold every file index.
constexpr FileSet Bit(int file) {
    return 1u << static_cast<unsigned>(file);
}
// Part of every rule's set, so an unread BASE.DAT or LOC.DAT leaves every rule unjudged.
constexpr FileSet kBaseFiles = Bit(kBaseDat) | Bit(kLocDat);

struct RuleNeeds {
    FileSet files;
    CheckSubject subject;
};

// `more` adds files that some soldier ties also compare; the fourth and fifth link rules add
// CRAFT.DAT.
constexpr RuleNeeds SoldierNeeds(FileSet more = 0) {
    return {kBaseFiles | Bit(kSoldierDat) | Bit(kTransferDat) | more, CheckSubject::Soldiers};
}
constexpr RuleNeeds CraftNeeds() {
    return {kBaseFiles | Bit(kCraftDat) | Bit(kTransferDat), CheckSubject::Craft};
}
constexpr RuleNeeds AlienNeeds() {
    return {kBaseFiles | Bit(kAstoreDat) | Bit(kTransferDat), CheckSubject::Aliens};
}

// In the order of LinkRule.
constexpr std::array<RuleNeeds, kLinkRuleCount> kLinkNeeds = {
    SoldierNeeds(),
    SoldierNeeds(),
    SoldierNeeds(),
    SoldierNeeds(Bit(kCraftDat)),
    SoldierNeeds(Bit(kCraftDat)),
    SoldierNeeds(),
    CraftNeeds(),
    CraftNeeds(),
    CraftNeeds(),
    CraftNeeds(),
    CraftNeeds(),
    AlienNeeds(),
    AlienNeeds(),
    AlienNeeds(),
    AlienNeeds(),
    RuleNeeds{kBaseFiles | Bit(kTransferDat), CheckSubject::Transfers},
    RuleNeeds{kBaseFiles | Bit(kTransferDat), CheckSubject::Transfers},
};

// In the order of LimitRule.
constexpr std::array<RuleNeeds, kLimitRuleCount> kLimitNeeds = {{
    {kBaseFiles | Bit(kCraftDat), CheckSubject::Craft},
    {kBaseFiles | Bit(kSoldierDat), CheckSubject::Soldiers},
    {kBaseFiles | Bit(kAstoreDat), CheckSubject::Aliens},
    {kBaseFiles | Bit(kProjectDat), CheckSubject::Projects},
    {kBaseFiles | Bit(kProjectDat), CheckSubject::Projects},
    {kBaseFiles | Bit(kSoldierDat), CheckSubject::Soldiers},
    {kBaseFiles | Bit(kProjectDat) | Bit(kResearchDat), CheckSubject::Projects},
    {kBaseFiles | Bit(kProjectDat) | Bit(kResearchDat), CheckSubject::Projects},
    {kBaseFiles, CheckSubject::Stores},
}};

// Sets the bit of each file that was not whole. With AllFilesWhole the result is 0, and every rule
// is judged.
FileSet Unread(const WholeFiles& whole) {
    FileSet unread = 0;
    for (int file = 0; file < kGameFileCount; ++file)
        if (!whole[static_cast<std::size_t>(file)]) unread |= Bit(file);
    return unread;
}

// A rule is judged only if none of its files is in the unread set.
bool Judged(const RuleNeeds& needs, FileSet unread) {
    return (needs.files & unread) == 0;
}

// Each unread file with the subjects of the rules it kept from being judged.
std::vector<UnreadFile> UnreadFiles(FileSet unread) {
    // For each unread file, marks the subject of every link or limit rule whose set holds that
    // file. Subjects then come out in CheckSubject order. For example, an unread SOLDIER.DAT marks
    // Soldiers only, while an unread BASE.DAT marks every subject the rules have. A file that no
    // rule names ends with an empty list, which UnreadFileText reports as missing.
    std::vector<UnreadFile> files;
    for (int file = 0; file < kGameFileCount; ++file) {
        if ((unread & Bit(file)) == 0) continue;
        std::array<bool, kCheckSubjectCount> left{};
        const auto mark = [&](const RuleNeeds& needs) {
            if ((needs.files & Bit(file)) != 0)
                left[static_cast<std::size_t>(needs.subject)] = true;
        };
        std::for_each(kLinkNeeds.begin(), kLinkNeeds.end(), mark);
        std::for_each(kLimitNeeds.begin(), kLimitNeeds.end(), mark);
        // A file no rule reads (the save's name, the money) is a finding too: the game needs it.
        UnreadFile entry{file, {}};
        for (int subject = 0; subject < kCheckSubjectCount; ++subject)
            if (left[static_cast<std::size_t>(subject)]) entry.subjects.push_back(subject);
        files.push_back(std::move(entry));
    }
    return files;
}

}  // namespace

WholeFiles AllFilesWhole() {
    WholeFiles whole;
    whole.fill(true);
    return whole;
}

std::vector<LimitFinding> CheckLimits(const TSpielDaten& data, int gameKind,
                                      const WholeFiles& whole) {
    std::vector<LimitFinding> found;
    // The base list follows the base slots; a slot without a base holds nothing to check.
    for (int slot = 0; slot < kBaseSlots; ++slot) {
        const TBasisTeil* base = data.Bases.Find(slot);
        if (base != nullptr && data.BaseLoc[static_cast<std::size_t>(slot)] != kNoLocation)
            CheckBase(data, gameKind, *base, found);
    }
    // Every rule is evaluated first, and the findings that rest on unread files are removed
    // afterwards.
    const FileSet unread = Unread(whole);
    std::erase_if(found, [&](const LimitFinding& finding) {
        return !Judged(kLimitNeeds[static_cast<std::size_t>(finding.rule)], unread);
    });
    return found;
}

SaveFindings CheckSave(const TSpielDaten& data, int gameKind, const WholeFiles& whole) {
    // Link findings are filtered against the same unread set as the limits. UnreadFiles reports
    // the files that kept rules from being judged.
    const FileSet unread = Unread(whole);
    std::vector<BrokenLink> links = CheckLinks(data);
    std::erase_if(links, [&](const BrokenLink& link) {
        return !Judged(kLinkNeeds[static_cast<std::size_t>(link.rule)], unread);
    });
    return {std::move(links), CheckLimits(data, gameKind, whole), UnreadFiles(unread)};
}

// Links are compared by NewlyBrokenLinks and limits by SameFinding, scanning all of `before` for
// each finding in `now`. The unread list is left empty.
SaveFindings NewFindings(const SaveFindings& before, const SaveFindings& now) {
    SaveFindings fresh{NewlyBrokenLinks(before.links, now.links), {}, {}};
    for (const LimitFinding& finding : now.limits) {
        const bool known =
            std::any_of(before.limits.begin(), before.limits.end(),
                        [&](const LimitFinding& old) { return SameFinding(old, finding); });
        if (!known) fresh.limits.push_back(finding);
    }
    return fresh;
}

std::string LimitFindingText(const FindingTables& tables, const TSpielDaten& data,
                             const LimitFinding& finding) {
    const TText& res = tables.res;
    // A slot without a base gives an empty name rather than failing.
    const TBasisTeil* base = data.Bases.Find(finding.base);
    const std::string name = base != nullptr ? base->name : std::string{};
    const int number =
        InGamesWords(kRuleTexts[static_cast<std::size_t>(finding.rule)], tables.gameKind);
    const std::string format = GetTextOr(res, number, GetTextFmt(res, number));
    // The arguments depend on the rule. Project rules pass the base name and the topic name,
    // stores pass the base name, the stores row name and the quantity, and capacity rules pass the
    // base name, the limit and the count.
    switch (finding.rule) {
        case LimitRule::ProjectNotResearchable:
        case LimitRule::ProjectAlreadyResearched:
            return FormatText(
                format,
                {name, GetTextFmt(tables.names, TopicNameEntry(finding.subject, tables.gameKind))});
        case LimitRule::NegativeStores: {
            // A stores entry is first mapped to its row, and the row's name entry names the goods.
            const int row = StoresRowOfEntry(tables.gameKind, finding.subject);
            return FormatText(
                format, {name, GetTextFmt(tables.names, StoresRowNameEntry(tables.gameKind, row)),
                         std::int64_t{finding.count}});
        }
        default: {
            // With nothing on its way the plain text is used. Otherwise the incoming variant, also
            // in the game's own wording, takes the incoming number as a fourth argument.
            if (finding.incoming == 0) {
                return FormatText(format,
                                  {name, std::int64_t{finding.limit}, std::int64_t{finding.count}});
            }
            const int incoming = InGamesWords(IncomingText(finding.rule), tables.gameKind);
            return FormatText(GetTextOr(res, incoming, GetTextFmt(res, incoming)),
                              {name, std::int64_t{finding.limit}, std::int64_t{finding.count},
                               std::int64_t{finding.incoming}});
        }
    }
}

std::string_view LinkRuleName(LinkRule rule) {
    constexpr std::array<std::string_view, kLinkRuleCount> kNames = {
        "soldier-not-delivered",         "soldier-delivered-twice", "soldier-transfer-stray",
        "soldier-away-on-craft",         "soldier-craft-elsewhere", "soldier-without-base",
        "craft-not-delivered",           "craft-delivered-twice",   "craft-transfer-stray",
        "crafts-share-location",         "craft-home-not-base",     "alien-not-delivered",
        "alien-delivered-twice",         "alien-transfer-stray",    "alien-location-not-base",
        "transfer-destination-not-base", "transfer-origin-not-base"};
    // Indexed by the LinkRule value, so kNames must follow that enum's order.
    return kNames[static_cast<std::size_t>(rule)];
}

std::string_view LimitRuleName(LimitRule rule) {
    constexpr std::array<std::string_view, kLimitRuleCount> kNames = {
        "craft-beyond-hangars",
        "people-beyond-quarters",
        "aliens-beyond-containment",
        "project-scientists-beyond-staff",
        "project-scientists-beyond-laboratories",
        "trainees-beyond-psi-laboratories",
        "project-not-researchable",
        "project-already-researched",
        "negative-stores"};
    // Indexed by the LimitRule value, in the same order as kRuleTexts.
    return kNames[static_cast<std::size_t>(rule)];
}

std::string UnreadFileText(const TText& res, const UnreadFile& unread) {
    const std::string name = kGameFileNames[static_cast<std::size_t>(unread.file)];
    // A file with no subjects gets the missing-file text, which takes only the file name.
    if (unread.subjects.empty()) return GetTextFmt(res, kResCheckFileMissing, name);
    std::string subjects;
    // Subject texts are joined with ", ". Each text is kResCheckSubjectFirst plus the subject
    // value, so subjects {0, 3} use entries 216 and 219.
    for (const int subject : unread.subjects) {
        if (!subjects.empty()) subjects += ", ";
        subjects += GetTextFmt(res, kResCheckSubjectFirst + subject);
    }
    return FormatText(GetTextOr(res, kResCheckFileUnread, GetTextFmt(res, kResCheckFileUnread)),
                      {name, subjects});
}

std::vector<std::string> FindingTexts(const FindingTables& tables, const TSpielDaten& data,
                                      const SaveFindings& findings) {
    // Produces one text per finding, in the order the three lists are walked.
    std::vector<std::string> texts;
    for (const UnreadFile& unread : findings.unread)
        texts.push_back(UnreadFileText(tables.res, unread));
    for (const BrokenLink& link : findings.links)
        texts.push_back(BrokenLinkText(tables.res, data, link));
    for (const LimitFinding& finding : findings.limits)
        texts.push_back(LimitFindingText(tables, data, finding));
    return texts;
}

}  // namespace vorlan
