#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/AudioMixer.h"
#include "framework/Log.h"

namespace {

// The tests run on SDL's dummy driver, as the game does on a machine without sound: the output
// must fall back to the silent mixer and say why.
TEST(AudioOutputTest, DummyDriverGivesTheSilentMixerAndALogLine) {
  std::vector<std::string> lines;
  Moss::SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
  std::unique_ptr<Moss::AudioMixer> mixer = Moss::OpenAudioMixer();
  Moss::SetLogSink({});
  ASSERT_NE(mixer, nullptr);
  EXPECT_FALSE(mixer->HasDevice());
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("sound is off"), std::string::npos) << lines.back();
  auto buffer = std::make_shared<Moss::SoundBuffer>();
  buffer->samples = {1, 2, 3};
  EXPECT_EQ(mixer->CreateVoice(buffer), -1);
  EXPECT_FALSE(mixer->IsVoicePlaying(-1));
}

}  // namespace
