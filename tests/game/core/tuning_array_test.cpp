/*
 * Pins the stored text form of a tuning array and the two ways of reading it back. Writing puts
 * one text under a store key; the plain reader returns however many floats that text holds, while
 * the four-value accessor gives exactly four, filling gaps with the default. Text that cannot be
 * read yields no values and a logged error naming the key, whereas an absent key yields no values
 * silently. The table of cases runs both readers over the same stored text.
 */
#include "game/core/tuning_array.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

constexpr const char* kFourHalves = "AAAAAD8AAAA/AAAAPwAAAD8=";

TEST(TuningArray, DefaultArrayEncodesToTheKnownText) {
  EXPECT_EQ(encodeTuningArray(kDefaultTuning), kFourHalves);
}

TEST(TuningArray, WriteThenReadKeepsEveryPlayersValue) {
  eng::PrefsStore store;
  const PlayerTuning values = {0.25f, 1.0f, 0.0f, -0.75f};
  writeTuningArray(store, "tankSize", values);
  EXPECT_EQ(store.getString("tankSize"), "AAAAgD4AAIA/AAAAAAAAQL8=");
  EXPECT_EQ(readTuningArray(store, "tankSize"), std::vector<float>(values.begin(), values.end()));
  EXPECT_EQ(readPlayerTuning(store, "tankSize"), values);
}

// Stored text -> what the plain reader gives, what the checked four-value accessor gives,
// and whether an error naming the key is logged.
struct ReadCase {
  const char* name;
  const char* stored;  // nullptr: the key is absent
  std::vector<float> raw;
  PlayerTuning checked;
  bool logsError;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class TuningArrayRead : public testing::TestWithParam<ReadCase> {};

TEST_P(TuningArrayRead, GivesTheExpectedValues) {
  const ReadCase& c = GetParam();
  eng::PrefsStore store;
  if (c.stored) store.setString("sumoSize", c.stored);
  eng::Log::Capture log;

  EXPECT_EQ(readTuningArray(store, "sumoSize"), c.raw);
  EXPECT_EQ(log.count(eng::LogLevel::Error), c.logsError ? 1 : 0);
  EXPECT_EQ(log.contains("sumoSize", eng::LogLevel::Error), c.logsError);

  // Clearing first means the next log check can be met only by the accessor's own report.
  log.clear();
  EXPECT_EQ(readPlayerTuning(store, "sumoSize"), c.checked);
  // The checked read reports the same fault, and never repairs the stored text.
  EXPECT_EQ(log.contains("sumoSize", eng::LogLevel::Error), c.logsError);
  if (c.stored) {
    EXPECT_EQ(store.getString("sumoSize"), c.stored);
  }
}

constexpr float h = kTuningDefault;
// A readable text is one type byte plus four bytes per float: 13 bytes are 1 + 3 x 4, so three
// values, while 14 bytes fit no whole number of floats and are an error. Given three values the
// accessor adds the default as the fourth; given five it drops the last, 0.9.
INSTANTIATE_TEST_SUITE_P(
    Cases, TuningArrayRead,
    testing::Values(
        ReadCase{"FourValues", "AAAAgD4AAIA/AAAAAAAAQD8=", {0.25f, 1, 0, 0.75f},
                 {0.25f, 1, 0, 0.75f}, false},
        ReadCase{"ThreeValues13Bytes", "AAAAAD8AAAA/AAAAPw==", {h, h, h}, {h, h, h, h}, false},
        ReadCase{"ThreeOtherValues", "AM3MzD3NzEw+mpmZPg==", {0.1f, 0.2f, 0.3f},
                 {0.1f, 0.2f, 0.3f, h}, false},
        ReadCase{"FiveValuesKeepsFirstFour", "AM3MzD3NzEw+mpmZPs3MzD5mZmY/",
                 {0.1f, 0.2f, 0.3f, 0.4f, 0.9f}, {0.1f, 0.2f, 0.3f, 0.4f}, false},
        ReadCase{"TypeByteOnly", "AA==", {}, {h, h, h, h}, false},
        ReadCase{"AbsentKey", nullptr, {}, {h, h, h, h}, false},
        ReadCase{"FourteenBytes", "AAAAAAAAAAAAAAAAAAA=", {}, {h, h, h, h}, true},
        ReadCase{"TypeByteNotZero", "AQAAAD8AAAA/AAAAPwAAAD8=", {}, {h, h, h, h}, true},
        ReadCase{"NotBase64", "AAAA*D8AAAA/AAAAPwAAAD8=", {}, {h, h, h, h}, true},
        ReadCase{"BadBase64Length", "AAAAAD8AAAA/AAAAPwAAAD8", {}, {h, h, h, h}, true},
        ReadCase{"EmptyText", "", {}, {h, h, h, h}, true}),
    [](const testing::TestParamInfo<ReadCase>& i) { return i.param.name; });

TEST(TuningArray, KeyHoldingAnotherKindIsReportedNotRead) {
  eng::PrefsStore store;
  // An integer under the key counts as unreadable, not as absent: the plain reader returns nothing
  // and logs, and the accessor falls back to the whole default array.
  store.setInt("combatSize", 3);
  eng::Log::Capture log;
  EXPECT_TRUE(readTuningArray(store, "combatSize").empty());
  EXPECT_TRUE(log.contains("combatSize", eng::LogLevel::Error));
  EXPECT_EQ(readPlayerTuning(store, "combatSize"), kDefaultTuning);
}

}  // namespace
