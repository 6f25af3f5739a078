/*
 * Checks that a log sink can remove itself from inside its own call and then hears no further
 * lines.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gloop {
namespace {

TEST(LogSinks, ASinkMayRemoveItselfWhileALineIsWritten) {
  Log::SetStderr(false);
  std::vector<std::string> heard;
  int self = 0;
  // Captures self by reference, since the id is known only after AddSink returns.
  self = Log::AddSink([&](const LogLine& line) {
    heard.push_back(line.text);
    Log::RemoveSink(self);
  });
  // A null sink must not disturb the others.
  const int empty = Log::AddSink(nullptr);
  Log::Info("first");
  Log::Info("second");
  Log::RemoveSink(empty);
  Log::SetStderr(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
}

}  // namespace
}  // namespace gloop
