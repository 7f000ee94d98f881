#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/soldier_record.h"

namespace vorlan {

class Session;

// The edits of the soldier tab and its panel on the current data. Each one that changes data sets
// Modified; the tab reads its controls, calls one of these and shows the result.

// ResTable entry of the message that refuses a new soldier while the save has no base.
inline constexpr int kNoBaseForSoldier = 45;
// ResTable: "%s" is alive again and now at base "%s" (a soldier brought back without a base
// chosen for him).
inline constexpr int kResSoldierBroughtBack = 211;
// The highest values the editor takes: bravery in tens and with its gain, any other stat with its
// gain, and the counts (kills, missions, days of recovery).
inline constexpr int kMostBravery = 110;
inline constexpr int kMostBraverySum = 250;
inline constexpr int kMostStat = 255;
inline constexpr int kMostCount = 32767;

// The list's second column: "T" for a dead soldier, else "M" or "W" by gender.
std::string SoldierLetter(const TSoldatTeil& soldier);

struct SoldierCounts {
    int alive = 0;
    int dead = 0;
};
SoldierCounts CountSoldiers(const Session& session);

// What the base box and "Im Transfer" show for a soldier.
struct SoldierBaseView {
    bool baseEnabled = false;
    bool transferChecked = true;
    bool transferEnabled = false;
    // The base box item to select; nothing leaves the selection as it is.
    std::optional<int> item;
};
SoldierBaseView ShowSoldierBase(const Session& session, const TSoldatTeil& soldier);

// The panel's controls at "Übernehmen".
struct SoldierForm {
    std::string name;
    // rank + 1 (item 0 is "dead") and the armour; nothing while the box shows no item (the file
    // holds a value the box does not list), which keeps the soldier's value.
    std::optional<int> rankItem;
    std::optional<int> armourItem;
    // Only with the base box and "Im Transfer" both enabled do base and transfer change.
    bool baseEditable = false;
    int baseItem = 0;
    bool inTransfer = false;
    std::int16_t craft = -1;  // LOC.DAT record of the chosen craft, -1 none
    // The base box's choice while the box is enabled: where a soldier brought back from the dead
    // goes. Without one he goes to his craft's base or the first base, and a message says which.
    std::optional<int> homeItem;
    std::string kills, missions, recovery;
    // Per stats entry: 0..9 the initial edits, 10..16 and 19 the improvement edits.
    std::array<std::string, kSoldierStats> values;
    bool psiTraining = false;
    int look = 0;
    bool female = false;
};

// The items of the rank box (dead, then ranks 0..5) and of the armour box, and the highest look
// the look scroll bar holds.
inline constexpr int kSoldierRankItems = 7;
inline constexpr int kSoldierArmourItems = 4;
inline constexpr int kMostSoldierLook = 3;

// The panel's controls as they show the soldier: a rank or armour the boxes do not list leaves
// its box without a choice, the scroll bar holds the look within 0..3 and any gender but 0 shows
// female. Base and craft stay as they are.
SoldierForm SoldierFormOf(const TSoldatTeil& soldier);

// "Übernehmen": the form into the soldier, with its clamps (the name cut to the file's 20
// characters); a transfer is made, redirected, ended
// or revived on both data sets as the base and "Im Transfer" ask. Returns whether a transfer
// changed.
// An edit after which the soldier's record would read as an empty one is refused whole with a
// message: it would end the soldier list and hide every soldier after him.
bool AcceptSoldier(Session& session, TSoldatTeil& soldier, const SoldierForm& form);

// "[ - ]"; false, with the message, where death would make the record read as an empty one.
bool MarkSoldierDead(Session& session, TSoldatTeil& soldier);
// ResTable: an edit refused because it would make the soldier's record read as an empty one.
inline constexpr int kResSoldierWouldEndList = 292;
// ResTable: whether "[ - ]" may mark the named soldier dead.
inline constexpr int kResMarkDeadQuestion = 143;

// Whether "Originalwerte" has anything to restore: a soldier added since the last load or save is
// not in the files yet.
bool CanRestoreSoldier(const Session& session, const TSoldatTeil& soldier);
// "Originalwerte": the soldier as last loaded or saved, and its transfer with it: one made since
// is ended again, one ended since runs again.
void RestoreSoldier(Session& session, TSoldatTeil& soldier);

// Non-negative pseudo-random numbers with at least 15 random bits. Tests pass a fixed sequence.
using RandomSource = std::function<std::uint32_t()>;
RandomSource ClockSeededRandom();

// A value drawn for a stats entry is minimum + r mod width; width 0 adds nothing.
struct RandomBound {
    int minimum = 0;
    int width = 1;
};
using RandomBounds = std::array<RandomBound, kSoldierStats>;
// The ranges of the games' own recruits.
RandomBounds RecruitBounds();

// The entries a random fill draws: every one but the psionic improvements (17, 18).
bool IsDrawnStat(int entry);

// The highest value the to-edit of an entry shows for a range: bravery counts in tens.
int RandomRangeTop(int entry, const RandomBound& bound);

// "Zufallswerte" reads one entry's from- and to-edit into its range. A text that is not a number
// keeps the range's present end; negative ends become 0, a from above the to becomes the to, and
// bravery counts in whole tens. Returns the ends the edits then show.
struct RandomRange {
    int from = 0;
    int to = 0;
};
RandomRange ReadRandomRange(int entry, std::string_view fromText, std::string_view toText,
                            RandomBound& bound);

struct RandomFill {
    bool allSoldiers = false;  // "Alle Soldaten", else only the given soldier
    // Entries drawn; the others keep their values. With allValues every drawn entry.
    std::array<bool, kSoldierStats> enabled{};
    bool allValues = false;
    bool randomLook = false;  // gender and look of the given soldier too
};

// The random fill of "Zufallswerte" and "Zufallswerte (Originalgrenzen)".
void FillRandomValues(Session& session, TSoldatTeil& soldier, const RandomBounds& bounds,
                      const RandomFill& fill, RandomSource& random);

// "[ + ]" (random false) and "[++]": a new soldier at the first base, or, with 250 soldiers, the
// first dead one taken over. "[++]" draws the recruits' values, look and gender for that soldier
// alone. nullptr after a message when there is no base or no room.
TSoldatTeil* AddSoldier(Session& session, bool random, RandomSource& source);

// "Kopieren": the values, or everything but the soldier's place in the list, onto the soldier of
// index `target`. The target keeps its own base and transfer. Reports the copy or the missing
// target.
enum class SoldierCopy { Values, Everything };
bool CopySoldier(Session& session, const TSoldatTeil& source, int target, SoldierCopy what);

}  // namespace vorlan
