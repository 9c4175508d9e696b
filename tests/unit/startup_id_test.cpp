// The startup id a second start hands the running copy: only a plausible
// one is passed on, and the time of the user's action is read from it.
#include <gtest/gtest.h>

#include <string>

#include "system/StartupId.h"

namespace {

struct IdCase {
    const char* label;
    std::string text;
    bool usable;
    unsigned long time;
};

const IdCase kIdCases[] = {
    {"KDE's launcher", "kwin-2123-1-host-0_TIME85723", true, 85723},
    {"GNOME's launcher", "gnome-shell/Terminal/1234-0-host_TIME40003", true, 40003},
    {"a fake id carries only the time", "_TIME1", true, 1},
    {"a Wayland token has no time", "f3c1d6a2-6e0b-4c1e-9a34-3d9e0b2c1a77", true, 0},
    {"the last _TIME counts", "a_TIME5_TIME6", true, 6},
    {"a time past 32 bits is none", "x_TIME4294967296", true, 0},
    {"the largest time", "x_TIME4294967295", true, 4294967295ul},
    {"letters after _TIME are no time", "x_TIME12ab", true, 0},
    {"empty", "", false, 0},
    {"a blank", "id with blank_TIME5", false, 0},
    {"a line break", "id\n_TIME5", false, 0},
    {"a control character", std::string("id\x01_TIME5"), false, 0},
    {"not ASCII", "caf\xc3\xa9_TIME5", false, 0},
    {"too long", std::string(257, 'x'), false, 0},
    {"as long as allowed", std::string(256, 'x'), true, 0},
};

TEST(StartupId, PassesOnlyVisibleAsciiAndReadsTheTime) {
    for (const IdCase& row : kIdCases) {
        const std::string usable = UsableStartupId(row.text);
        EXPECT_EQ(usable, row.usable ? row.text : std::string()) << row.label;
        EXPECT_EQ(StartupIdTime(usable), row.time) << row.label;
    }
}

}  // namespace
