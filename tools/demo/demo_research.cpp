/*
 * Describes a campaign's research as though a player had followed a fixed order, where each step
 * finishes a topic and unlocks UFOpaedia entries, production items and sometimes a facility.
 * DescribeResearch takes one step per 12 days from the table for the game kind. It rebuilds the
 * unlocked and researched lists from the starting sets and offers the next four topics as
 * researchable. Then DescribeProjects spreads those topics over the bases' finished laboratories.
 * Researched answers later queries from the filled list, so DescribeResearch must run first.
 */
#include "demo_research.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vorlan::demo {

namespace {

using testing::SlotDescription;

// One research topic and what finishing it opens up.
struct Step {
    // production defaults to none and facility to -1, so a step can list just its topic and
    // entries.
    int topic;
    std::vector<int> ufopaedia;
    std::vector<int> production{};
    int facility = -1;
};

// The order a careful player researches in: weapons and armour first, then what the captured
// craft and aliens teach, the alien plans last.
const std::vector<Step> kUfoSteps = {
    {0, {}},
    {45, {67}},
    {29, {24}, {8}},
    {30, {25}, {9}},
    {25, {107}, {29}},
    {2, {32}, {12}},
    {59, {16}, {26}},
    {49, {75}},
    {15, {47}},
    {1, {31}, {11}},
    {18, {100, 108, 109, 91, 92, 93}, {31}},
    {17, {99}, {30}},
    {32, {9, 13}, {1, 4}},
    {31, {26}, {10}},
    {8, {40}, {18}},
    {9, {41}, {19}},
    {67, {66}},
    {6, {38}, {16}},
    {7, {39}, {17}},
    {19, {101, 110, 111, 112}},
    {20, {102}},
    {21, {103}},
    {26, {4}, {32}},
    {35, {58}, {}, 9},
    {48, {73}},
    {85, {72}},
    {60, {17}, {27}},
    {14, {46}, {24}},
    {4, {36}, {14}},
    {5, {37}, {15}},
    {33, {10, 14}, {2, 5}},
    {36, {59}, {}, 10},
    {46, {69}},
    {52, {80, 81}},
    {27, {1}, {33}},
    {16, {48}, {25}},
    {56, {88, 94, 95, 96, 97, 98, 113, 115}},
    {40, {63}, {}, 14},
    {3, {33}, {13}},
    {39, {62}, {}, 13},
    {38, {61}, {}, 12},
    {41, {64}, {}, 15},
    {47, {71}},
    {74, {70}},
    {28, {2}, {34}},
    {61, {18}, {28}},
    {12, {44}, {22}},
    {13, {45}, {23}},
    {10, {42}, {20}},
    {11, {43}, {21}},
    {34, {8, 15}, {0, 3, 6, 7}},
    {37, {60}, {}, 11},
    {57, {89, 114}},
    {58, {90}},
};

// Same layout as kUfoSteps, with the numbers of the other game kind.
const std::vector<Step> kTftdSteps = {
    {0, {}},
    {45, {73}},
    {29, {24}, {8}},
    {62, {25}, {35}},
    {30, {26}, {9}},
    {63, {27}, {36}},
    {25, {113}, {29}},
    {2, {35}, {12}},
    {59, {16}, {26}},
    {46, {75}},
    {15, {53}},
    {1, {34}, {11}},
    {18, {106, 114, 115, 97, 98, 99}, {31}},
    {17, {105}, {30}},
    {32, {9, 13}, {1, 4, 41}},
    {31, {28}, {10}},
    {64, {29}, {37}},
    {66, {39}, {38}},
    {8, {46}, {18}},
    {9, {47}, {19}},
    {74, {72}},
    {6, {44}, {16}},
    {7, {45}, {17}},
    {19, {107, 116, 117, 118}},
    {20, {108}},
    {21, {109}},
    {26, {4}, {32}},
    {35, {64}, {}, 9},
    {47, {77}},
    {83, {76}},
    {60, {17}, {27}},
    {67, {40}, {39}},
    {14, {52}, {24}},
    {4, {42}, {14}},
    {5, {43}, {15}},
    {33, {10, 14}, {2, 5}},
    {36, {65}, {}, 10},
    {48, {79}},
    {50, {82, 83}},
    {27, {1}, {33}},
    {16, {54}, {25}},
    {56, {94, 100, 101, 102, 103, 104, 119, 121}},
    {40, {69}, {}, 14},
    {3, {36}, {13}},
    {39, {68}, {}, 13},
    {38, {67}, {}, 12},
    {41, {70}, {}, 15},
    {85, {78}},
    {28, {2}, {34}},
    {61, {18}, {28}},
    {68, {41}, {40}},
    {12, {50}, {22}},
    {13, {51}, {23}},
    {10, {48}, {20}},
    {11, {49}, {21}},
    {34, {8, 15}, {0, 3, 6, 7}},
    {37, {66}, {}, 11},
    {57, {95, 120}},
    {58, {96}},
};

// What a new game shows: the craft, weapons and equipment X-Com starts with, and the facilities
// it can build from the first day.
const std::vector<int> kUfoStart = {0,  3,  5,  6,  7,  11, 12, 19, 20, 21, 22, 23, 27, 28,
                                    29, 30, 34, 35, 49, 50, 51, 52, 53, 54, 55, 56, 57, 65};
const std::vector<int> kTftdStart = {0,  3,  5,  6,  7,  11, 12, 19, 20, 21, 22, 23, 30, 31,
                                     32, 33, 37, 38, 55, 56, 57, 58, 59, 60, 61, 62, 63, 71};
// Shared by both game kinds.
const std::vector<int> kStartFacilities = {0, 1, 2, 3, 4, 5, 6, 7, 8, 16};

constexpr int kDaysPerStep = 12;
constexpr std::size_t kOpenTopics = 4;
constexpr std::int8_t kLaboratory = 2;

// The games research a topic at one base at a time: the bases, oldest first, take the
// researchable topics in turn, one for each finished laboratory, and share their scientists
// among them.
void DescribeProjects(SlotDescription& slot) {
    std::size_t next = 0;
    for (auto& described : slot.bases) {
        TBasisTeil& base = described.base;
        std::size_t labs = 0;
        for (std::size_t cell = 0; cell < base.layout.size(); ++cell)
            if (base.layout[cell] == kLaboratory && base.buildDays[cell] == 0) ++labs;
        // A base takes at most one topic per finished laboratory and stops when the list runs out.
        // With 4 researchable topics, a base 0 with 3 labs takes three and base 1 gets only the
        // last.
        const std::size_t projects = std::min(labs, slot.researchable.size() - next);
        for (std::size_t j = 0; j < projects; ++j) {
            const auto topic = static_cast<std::size_t>(slot.researchable[next++]);
            // staff2 is split evenly over the base's projects, at least 1 each: 10 over 3 gives 3.
            base.projectCounts[topic] =
                static_cast<std::uint8_t>(std::max<std::size_t>(1, base.staff2 / projects));
            // A fixed spread from 40 to 299 per topic: topic 45 gives 40 + 2385 % 260 = 85.
            base.projectValues[topic] = static_cast<std::int16_t>(40 + (topic * 53) % 260);
        }
    }
}

}  // namespace

void DescribeResearch(SlotDescription& slot, int days) {
    const bool ufo = slot.gameKind == 0;
    const std::vector<Step>& steps = ufo ? kUfoSteps : kTftdSteps;
    // At 12 days per step, day 100 finishes 8 steps. Negative days finish none, and the table size
    // caps the count.
    const std::size_t done =
        std::min(steps.size(), static_cast<std::size_t>(std::max(0, days / kDaysPerStep)));
    // Each call starts again from the new-game sets and clears the other lists, so calling it
    // twice gives the same result rather than doubled lists.
    slot.ufopaediaUnlocked = ufo ? kUfoStart : kTftdStart;
    slot.facilitiesUnlocked = kStartFacilities;
    slot.researched.clear();
    slot.researchable.clear();
    slot.productionUnlocked.clear();
    for (std::size_t i = 0; i < done; ++i) {
        const Step& step = steps[i];
        slot.researched.push_back(step.topic);
        slot.ufopaediaUnlocked.insert(slot.ufopaediaUnlocked.end(), step.ufopaedia.begin(),
                                      step.ufopaedia.end());
        slot.productionUnlocked.insert(slot.productionUnlocked.end(), step.production.begin(),
                                       step.production.end());
        if (step.facility >= 0) slot.facilitiesUnlocked.push_back(step.facility);
    }
    // Up to four following topics become researchable; near the end of the table fewer remain, or
    // none.
    for (std::size_t i = done; i < std::min(steps.size(), done + kOpenTopics); ++i)
        slot.researchable.push_back(steps[i].topic);
    DescribeProjects(slot);
}

// A linear search over the finished topics.
bool Researched(const SlotDescription& slot, int topic) {
    return std::find(slot.researched.begin(), slot.researched.end(), topic) !=
           slot.researched.end();
}

}  // namespace vorlan::demo
