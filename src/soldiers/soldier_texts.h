#pragma once

namespace vorlan {

// ResTable: the headings over the soldier tab's value columns (current, initial, gain) and the
// hint of the list's letter column (M, W, T).
inline constexpr int kResValueHeadingCurrent = 85;
inline constexpr int kResValueHeadingInitial = 86;
inline constexpr int kResValueHeadingGain = 87;
inline constexpr int kResSoldierLetterHint = 88;

}  // namespace vorlan
