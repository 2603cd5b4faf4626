#include "toolkit/core/codepage.h"

#include <iconv.h>
#include <cerrno>
#include <map>
#include <utility>

namespace {

int currentCodePage = 1252;

// Open conversion descriptors, kept for the life of the thread: language
// files convert thousands of texts and iconv_open is not cheap.
class ConverterCache {
 public:
  ~ConverterCache() {
    for (auto& entry : open_) {
      if (entry.second != invalid()) iconv_close(entry.second);
    }
  }
  iconv_t get(const std::string& from, const std::string& to) {
    auto key = std::make_pair(from, to);
    auto it = open_.find(key);
    if (it == open_.end()) {
      it = open_.emplace(key, iconv_open(to.c_str(), from.c_str())).first;
    }
    return it->second;
  }
  static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }

 private:
  std::map<std::pair<std::string, std::string>, iconv_t> open_;
};

ConverterCache& converters() {
  thread_local ConverterCache cache;
  return cache;
}

bool is_utf8_name(const std::string& charset) {
  return charset == "UTF-8" || charset == "UTF8" || charset == "utf-8" || charset == "utf8";
}

// Bytes of the character that starts at text[0] of a UTF-8 text: what to
// skip when it cannot be converted. A sequence cut short counts as one
// character; a byte that starts no character counts alone.
std::size_t utf8_char_length(const char* text, std::size_t left) {
  auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  std::size_t n = 1;
  while (n < length && n < left && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
  return n;
}

}  // namespace

int ansi_code_page() { return currentCodePage; }

int set_ansi_code_page(int codePage) {
  iconv_t probe = converters().get("UTF-8", code_page_charset(codePage));
  if (probe == ConverterCache::invalid()) return 0;
  currentCodePage = codePage;
  return 1;
}

std::string code_page_charset(int codePage) { return "CP" + std::to_string(codePage); }

bool convert_charset(const std::string& from, const std::string& to, const std::string& text, std::string* out) {
  out->clear();
  iconv_t cd = converters().get(from, to);
  if (cd == ConverterCache::invalid()) return false;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
  const bool fromUtf8 = is_utf8_name(from);

  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  std::string buffer(text.size() * 4 + 16, '\0');
  std::size_t used = 0;
  while (inLeft > 0) {
    char* outPtr = buffer.data() + used;
    std::size_t outLeft = buffer.size() - used;
    std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    used = buffer.size() - outLeft;
    if (result != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    // EILSEQ (no such character in the target, or not a character of the
    // source) and EINVAL (a character cut off at the end): one '?' for it.
    if (buffer.size() - used < 8) buffer.resize(buffer.size() * 2);
    buffer[used++] = '?';
    std::size_t skip = fromUtf8 ? utf8_char_length(in, inLeft) : 1;
    if (errno == EINVAL) skip = inLeft;
    in += skip;
    inLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  // Flush a stateful target's closing sequence.
  for (;;) {
    char* outPtr = buffer.data() + used;
    std::size_t outLeft = buffer.size() - used;
    std::size_t result = iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    used = buffer.size() - outLeft;
    if (result != static_cast<std::size_t>(-1) || errno != E2BIG) break;
    buffer.resize(buffer.size() * 2);
  }
  buffer.resize(used);
  *out = std::move(buffer);
  return true;
}

std::string utf8_to_ansi(const std::string& utf8) {
  bool ascii = true;
  for (char c : utf8) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  }
  if (ascii) return utf8;  // every code page the program uses keeps ASCII
  std::string out;
  if (!convert_charset("UTF-8", code_page_charset(currentCodePage), utf8, &out)) {
    out = utf8;
    for (char& c : out) {
      if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    }
  }
  return out;
}

std::string ansi_to_utf8(const std::string& ansi) {
  bool ascii = true;
  for (char c : ansi) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  }
  if (ascii) return ansi;
  std::string out;
  if (!convert_charset(code_page_charset(currentCodePage), "UTF-8", ansi, &out)) {
    out = ansi;
    for (char& c : out) {
      if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    }
  }
  return out;
}
