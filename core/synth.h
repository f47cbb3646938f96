#pragma once
#include <vector>
#include <cstdint>
namespace synth {
inline std::vector<std::int16_t> snd_good() { return std::vector<std::int16_t>(1000); }
inline std::vector<std::int16_t> snd_wrong() { return std::vector<std::int16_t>(1000); }
inline std::vector<std::int16_t> bg_music_1() { return std::vector<std::int16_t>(1000); }
inline std::vector<std::int16_t> bg_music_2() { return std::vector<std::int16_t>(1000); }
}
