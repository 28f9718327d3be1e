// SPDX-License-Identifier: GPL-3.0-or-later
// A small MS ADPCM encoder, enough to make test clips that OpenAL decodes.
#pragma once

#include <cstdint>
#include <vector>

namespace sound_test {

// Samples per block for a block size and channel count.
int ms_adpcm_samples_per_block(int block_align, int channels);

// Encodes interleaved 16-bit samples into whole MS ADPCM blocks (the last
// block padded with silence). Every block uses the first coefficient pair.
std::vector<std::uint8_t> encode_ms_adpcm(const std::vector<std::int16_t>& interleaved,
                                          int channels, int block_align);

}  // namespace sound_test
