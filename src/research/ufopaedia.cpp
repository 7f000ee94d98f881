/*
 * Maps each Ufopaedia category to a range of UfopaediaUnlocked flags through a table of start
 * entries, one table for game kind 0 and another for every other kind. UfopaediaChecks reads a
 * category's flags, and OpenUfopaediaCategory stores a category in UfopaediaSection.
 * AcceptUfopaediaChecks writes back into the range of that stored category, so it relies on
 * OpenUfopaediaCategory having run first. ShownCaption removes '&' markers from a caption.
 */
#include "research/ufopaedia.h"

#include <algorithm>
#include <array>

#include "research/research_files.h"
#include "session/session.h"

namespace vorlan {

namespace {

// TFTD has six more entries than UFO, all of them weapons and equipment (the three Gauss clips
// among its own, Vibro Blade and both Thermic Lances): its alien artefacts are thirteen, as UFO's.
constexpr std::array<int, kUfopaediaCategories + 1> kUfoStarts = {0,  11, 16, 36,  49,
                                                                  66, 88, 99, 108, 116};
// Entry k is where category k begins, and the last entry is the end of the last category; in UFO,
// category 1 runs from 11 to 16, five entries.
constexpr std::array<int, kUfopaediaCategories + 1> kTftdStarts = {0,  11, 16,  42,  55,
                                                                   72, 94, 105, 114, 122};

// kUfopaediaCategories itself is allowed, so the end of the last category can be looked up.
int Clamped(int category) {
    return std::clamp(category, 0, kUfopaediaCategories);
}

}  // namespace

int UfopaediaStart(int category, int gameKind) {
    return (gameKind == 0 ? kUfoStarts : kTftdStarts)[static_cast<std::size_t>(Clamped(category))];
}

int UfopaediaCategoryEntries(int category, int gameKind) {
    // Clamped to a real category, so k + 1 never passes the end entry.
    const int k = std::clamp(category, 0, kUfopaediaCategories - 1);
    return UfopaediaStart(k + 1, gameKind) - UfopaediaStart(k, gameKind);
}

// Drops each '&' that has a following character and keeps that character: "A&&B" gives "A&B",
// "&Open" gives "Open", and a trailing '&' stays.
std::string ShownCaption(std::string_view caption) {
    std::string shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        shown += caption[i];
    }
    return shown;
}

std::vector<bool> UfopaediaChecks(const TSpielDaten& data, int category, int gameKind) {
    const auto first = data.UfopaediaUnlocked.begin() + UfopaediaStart(category, gameKind);
    return std::vector<bool>(first, first + UfopaediaCategoryEntries(category, gameKind));
}

void OpenUfopaediaCategory(Session& session, int category) {
    session.CurrentData.UfopaediaSection =
        static_cast<std::uint8_t>(std::clamp(category, 0, kUfopaediaCategories - 1));
}

// Writes into the category stored in UfopaediaSection, at most that category's entry count, and
// marks the session modified even when nothing changed.
void AcceptUfopaediaChecks(Session& session, const std::vector<bool>& checks) {
    const int category = session.CurrentData.UfopaediaSection;
    const auto entries =
        std::min(checks.size(),
                 static_cast<std::size_t>(UfopaediaCategoryEntries(category, session.GameKind)));
    std::copy_n(
        checks.begin(), entries,
        session.CurrentData.UfopaediaUnlocked.begin() + UfopaediaStart(category, session.GameKind));
    session.Modified = true;
}

// Returns early without marking the session modified when every entry of the game kind is already
// unlocked.
void UnlockWholeUfopaedia(Session& session) {
    auto& unlocked = session.CurrentData.UfopaediaUnlocked;
    const auto end = unlocked.begin() + UfopaediaEntries(session.GameKind);
    if (std::all_of(unlocked.begin(), end, [](bool entry) { return entry; })) return;
    std::fill(unlocked.begin(), end, true);
    session.Modified = true;
}

}  // namespace vorlan
