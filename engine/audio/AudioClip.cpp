/*
 * Decodes WAV and Ogg Vorbis into interleaved 16-bit samples and shares the results through a
 * process-wide cache keyed by resource path. Load looks in the cache, locates the file and picks a
 * decoder; both decoders end in FromSamples, which checks the format and builds the clip. Decoders
 * report trouble by throwing, and Load turns that into a log line and a null pointer. Reading a
 * clip from a template goes through Load too, so it yields the cached clip.
 */
#include "engine/audio/AudioClip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/audio/AudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/meta/ResourceMeta.h"

namespace engine {
namespace {

uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Allocated once and never freed, so cached clips are not destroyed during static teardown, when
// their destructors could still call the audio backend. std::less<> lets Load search with a
// string_view.
std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Cache() {
  static auto* c = new std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>();
  return *c;
}

}  // namespace

AudioClip::~AudioClip() {
  if (buffer) AudioBackend::FreeBuffer(buffer);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels, int frequency,
                                                  std::vector<int16_t> samples) {
  if (channels < 1 || channels > 2) throw std::runtime_error("only mono and stereo clips are supported");
  if (frequency <= 0) throw std::runtime_error("bad sample rate");
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  c->channels = channels;
  c->frequency = frequency;
  c->samples = std::move(samples);
  // Drops a trailing partial frame: 5 stereo samples become 5 / 2 * 2 = 4.
  c->samples.resize(c->samples.size() / channels * channels);
  return c;
}

std::shared_ptr<AudioClip> AudioClip::DecodeWav(const std::vector<uint8_t>& b, std::string name) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    throw std::runtime_error("not a RIFF/WAVE file");
  int channels = 0, rate = 0, bits = 0, format = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  for (size_t pos = 12; pos + 8 <= b.size();) {
    uint32_t size = U32(&b[pos + 4]);
    const uint8_t* body = &b[pos + 8];
    size_t avail = b.size() - pos - 8;
    // A chunk that claims more bytes than remain is cut to what is there, which keeps the reads
    // inside b; a truncated data chunk still yields the samples it has.
    if (size > avail) size = static_cast<uint32_t>(avail);
    if (std::memcmp(&b[pos], "fmt ", 4) == 0 && size >= 16) {
      format = U16(body);
      channels = U16(body + 2);
      rate = static_cast<int>(U32(body + 4));
      bits = U16(body + 14);
    } else if (std::memcmp(&b[pos], "data", 4) == 0) {
      data = body;
      dataSize = size;
    }
    // Chunks are padded to an even length: a 5-byte body advances pos by 8 + 5 + 1 = 14.
    pos += 8 + size + (size & 1);
  }
  if (!data || channels == 0) throw std::runtime_error("missing fmt or data chunk");
  if (format != 1) throw std::runtime_error("only PCM WAV is supported");
  if (bits != 8 && bits != 16) throw std::runtime_error("only 8- and 16-bit WAV is supported");
  std::vector<int16_t> s;
  if (bits == 16) {
    s.resize(dataSize / 2);
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(U16(data + 2 * i));
  } else {
    s.resize(dataSize);
    // 8-bit WAV is unsigned around 128, so 128 becomes 0, 0 becomes -32768 and 255 becomes 127 *
    // 256 = 32512.
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>((int(data[i]) - 128) << 8);
  }
  return FromSamples(std::move(name), channels, rate, std::move(s));
}

std::shared_ptr<AudioClip> AudioClip::DecodeOggFile(const std::string& file, std::string name) {
  int channels = 0, rate = 0;
  short* out = nullptr;
  int frames = stb_vorbis_decode_filename(file.c_str(), &channels, &rate, &out);
  if (frames < 0 || !out) throw std::runtime_error("not a readable Ogg Vorbis file");
  std::vector<int16_t> s(out, out + static_cast<size_t>(frames) * channels);
  std::free(out);
  if (channels > 2) {  // fold to stereo
    std::vector<int16_t> st(static_cast<size_t>(frames) * 2);
    for (int f = 0; f < frames; ++f) {
      // Keeps the first two channels of each frame and leaves the others out; nothing is mixed in.
      st[2 * f] = s[static_cast<size_t>(f) * channels];
      st[2 * f + 1] = s[static_cast<size_t>(f) * channels + 1];
    }
    s.swap(st);
    channels = 2;
  }
  return FromSamples(std::move(name), channels, rate, std::move(s));
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view path) {
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::string p(path);
  std::string clipName = p.substr(p.rfind('/') == std::string::npos ? 0 : p.rfind('/') + 1);
  auto file = Resources::Locate(path);
  std::shared_ptr<const AudioClip> clip;
  try {
    if (file.empty()) throw std::runtime_error("not found");
    if (file.extension() == ".ogg") {
      clip = DecodeOggFile(file.string(), clipName);
    } else {
      std::ifstream in(file, std::ios::binary);
      std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      clip = DecodeWav(bytes, clipName);
    }
  } catch (const std::exception& e) {
    Log::Error("Audio clip " + p + ": " + e.what());
    return nullptr;
  }
  // Reached only on success: a failed path is not stored, so the next Load tries it again and logs
  // again.
  cache.emplace(p, clip);
  return clip;
}

// Clips still held elsewhere live on through their own shared_ptr; a later Load of the same path
// decodes a new one.
void AudioClip::ClearCache() { Cache().clear(); }

void MetaToJson(meta::Json& out, const AudioClipPtr& value) {
  meta::WriteResourceName(out, value, value ? &value->name : nullptr);
}
void MetaFromJson(const meta::Json& in, AudioClipPtr& value) {
  meta::LoadByPath(in, value, "sound", [](const std::string& path) { return AudioClip::Load(path); });
}

}  // namespace engine
