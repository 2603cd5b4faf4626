// The reader of the resource text format (docs/resource-format.md). It
// knows the generic line syntax and the string lists; every other kind of
// resource is a tree of nodes that the GUI part interprets.
#include "toolkit/core/res.h"

#include <map>
#include <set>

namespace {

// Limits on untrusted size: 64u << 20 is 67108864 bytes, tested once before any line is read,
// while maxDepth bounds the blocks open inside a module.
constexpr std::size_t maxFileSize = 64u << 20;
constexpr std::size_t maxDepth = 32;

// The type keeps what the value loses: quotes are stripped, so a quoted "=" or "{" arrives as Text
// and is never taken for punctuation, and a quoted word cannot serve as a kind or an attribute
// name.
struct Token {
  enum Type { Word, Text, Equals, Open, Close } type;
  std::string value;
};

// Thrown by the helpers, which mostly don't know where they are in the file; Parser::run catches
// it and adds file name and line number.
struct LineError {
  std::string text;
};

// Changes ASCII letters only, so the bytes of multi-byte UTF-8 characters pass through untouched,
// whatever the locale.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(std::string s) {
  for (char& c : s) c = lower(c);
  return s;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// No blank is needed around quotes, '=' or braces: a=1 gives three tokens. '#' does not end a
// word, so it starts a comment only as the first non-blank character of a line, which handle_line
// tests.
bool ends_word(char c) { return is_blank(c) || c == '"' || c == '=' || c == '{' || c == '}'; }

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool valid_utf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t length;
    unsigned long cp;
    // The lead byte gives the length and the top bits of the code point; each continuation byte
    // adds six more. C3 A9 starts with 3 and becomes (3 << 6) | 0x29 = 0xE9. A stray continuation
    // byte such as 80 matches no lead pattern and fails.
    if ((c & 0xE0) == 0xC0) {
      length = 2, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4, cp = c & 0x07;
    } else {
      return false;
    }
    if (i + length > s.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // The length minimums reject overlong forms: C0 80 decodes to 0, which is below 0x80 and so
    // must not take two bytes.
    if ((length == 2 && cp < 0x80) || (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000) ||
        (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
      return false;
    }
    i += length;
  }
  return true;
}

// Splits one line, without its line end, into tokens. Throws LineError for an unknown escape or an
// unclosed quote; whether the tokens make sense together is left to parse_line.
std::vector<Token> tokenize(const std::string& line) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (is_blank(c)) {
      ++i;
    } else if (c == '=') {
      tokens.push_back({Token::Equals, "="});
      ++i;
    } else if (c == '{') {
      tokens.push_back({Token::Open, "{"});
      ++i;
    } else if (c == '}') {
      tokens.push_back({Token::Close, "}"});
      ++i;
    } else if (c == '"') {
      std::string text;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d != '\\') {
          text += d;
          continue;
        }
        // A backslash as the last character leaves closed false, so it is reported as an unclosed
        // text.
        if (i >= line.size()) break;
        char e = line[i++];
        switch (e) {
          case '"': text += '"'; break;
          case '\\': text += '\\'; break;
          case 'n': text += '\n'; break;
          case 't': text += '\t'; break;
          default: throw LineError{std::string("unknown escape \\") + e + " in a quoted text"};
        }
      }
      if (!closed) throw LineError{"quoted text not closed on its line"};
      tokens.push_back({Token::Text, text});
    } else {
      // The character here is neither blank nor punctuation, so the word has at least one
      // character and the outer loop always advances.
      std::size_t start = i;
      while (i < line.size() && !ends_word(line[i])) ++i;
      tokens.push_back({Token::Word, line.substr(start, i - start)});
    }
  }
  return tokens;
}

// What one line says.
struct ParsedLine {
  bool close = false;  // "}"
  ResNode node;
  bool hasName = false;
  bool opens = false;  // ends with "{"
};

// Needs at least one token, since it reads the last one unconditionally; handle_line keeps to this
// by skipping blank and comment lines first. The accepted order is kind, optional name,
// attributes, optional "{".
ParsedLine parse_line(const std::vector<Token>& tokens) {
  ParsedLine out;
  if (tokens.size() == 1 && tokens[0].type == Token::Close) {
    out.close = true;
    return out;
  }
  std::size_t n = tokens.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (tokens[i].type == Token::Close) throw LineError{"'}' must stand alone on its line"};
    if (tokens[i].type == Token::Open && i + 1 != n) throw LineError{"'{' must end its line"};
  }
  // Dropping the brace from the count lets the rest ignore it. For a line holding only "{", n
  // becomes 0 and the next test rejects it before looking at tokens[0].
  if (tokens[n - 1].type == Token::Open) {
    out.opens = true;
    --n;
  }
  if (n == 0 || tokens[0].type != Token::Word) throw LineError{"a line must start with a kind (a word)"};
  out.node.kind = tokens[0].value;
  std::size_t i = 1;
  bool hadAttribute = false;
  std::set<std::string> keys;
  while (i < n) {
    // Looking one token ahead tells a name from an attribute: in "window main x=1", main is
    // followed by x and is the name, while x is followed by '='. "window x=1" therefore has no
    // name.
    bool isKey = i + 1 < n && tokens[i + 1].type == Token::Equals;
    if (isKey) {
      if (tokens[i].type != Token::Word) throw LineError{"an attribute name must be a word"};
      const std::string& key = tokens[i].value;
      if (i + 2 >= n || (tokens[i + 2].type != Token::Word && tokens[i + 2].type != Token::Text)) {
        throw LineError{"attribute " + key + " has no value"};
      }
      if (!keys.insert(key).second) throw LineError{"attribute " + key + " appears twice"};
      std::string value = tokens[i + 2].value;
      i += 3;
      // Quoted texts side by side make one text, so that a long text can
      // be written in pieces.
      while (i < n && tokens[i].type == Token::Text && tokens[i - 1].type == Token::Text) value += tokens[i++].value;
      out.node.attributes.emplace_back(key, value);
      hadAttribute = true;
    } else if (tokens[i].type == Token::Equals) {
      throw LineError{"'=' without an attribute name before it"};
    } else if (!out.hasName && !hadAttribute) {
      out.node.name = tokens[i].value;
      out.hasName = true;
      // Only quoted pieces are joined: 0 "ab" "cd" gives the name abcd, whereas a bare word
      // followed by a quoted text ends in the error below.
      bool text = tokens[i].type == Token::Text;
      ++i;
      while (text && i < n && tokens[i].type == Token::Text) out.node.name += tokens[i++].value;
    } else {
      throw LineError{"unexpected \"" + tokens[i].value +
                      "\" (a name must come right after the kind, "
                      "before any attribute)"};
    }
  }
  return out;
}

bool parse_index(const std::string& s, int* index) {
  // Six digits at most keep the value at 999999 or less, so the int cannot overflow before the
  // range test. Leading zeros pass: 007 gives 7, and 65536 fails.
  if (s.empty() || s.size() > 6) return false;
  int value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > resMaxListIndex) return false;
  *index = value;
  return true;
}

// A container of nodes being filled, with what its lines must respect.
struct OpenBlock {
  std::vector<ResNode>* children;
  int line;                       // where the block was opened
  bool stringList;                // the block of a "strings" resource
  std::map<int, int> indexLines;  // index -> line, for duplicates
};

// Builds the modules line by line, keeping a stack of the blocks still open. It writes straight
// into the caller's vector, which must outlive the parser, and stops at the first error, leaving
// what was read so far for the caller to clear.
class Parser {
 public:
  Parser(const std::string& fileName, std::vector<ResModule>* modules) : fileName_(fileName), modules_(modules) {}

  bool run(const std::string& text, std::string* error) {
    if (text.size() > maxFileSize) return fail(0, "file is too large", error);
    // A leading UTF-8 byte order mark is skipped; elsewhere these bytes count as ordinary text.
    std::size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    int lineNumber = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      // When the last line has no newline, this puts start past the end of the text and the loop
      // stops.
      start = end + 1;
      ++lineNumber;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      try {
        handle_line(line, lineNumber);
      } catch (const LineError& e) {
        return fail(lineNumber, e.text, error);
      }
    }
    // One entry may remain, because a module has no braces and ends at the next module line or the
    // end of the file. The innermost open block is the one reported.
    if (stack_.size() > 1) return fail(stack_.back().line, "block opened here is not closed", error);
    if (modules_->empty()) return fail(lineNumber, "the file holds no module (write \"module NAME\" first)", error);
    return true;
  }

 private:
  bool fail(int line, const std::string& what, std::string* error) {
    *error = fileName_ + ":" + std::to_string(line) + ": " + what;
    return false;
  }

  void handle_line(const std::string& line, int lineNumber) {
    // valid_utf8 accepts a zero byte like any other ASCII byte, so it needs its own test.
    if (line.find('\0') != std::string::npos) throw LineError{"a zero byte is not text"};
    if (!valid_utf8(line)) throw LineError{"the line is not UTF-8 text"};
    std::size_t first = 0;
    while (first < line.size() && is_blank(line[first])) ++first;
    if (first == line.size() || line[first] == '#') return;

    ParsedLine parsed = parse_line(tokenize(line));
    parsed.node.line = lineNumber;
    if (parsed.close) {
      // The bottom entry is the module itself, which no brace may close.
      if (stack_.size() <= 1) throw LineError{"'}' without an open block"};
      stack_.pop_back();
      return;
    }
    // With no module yet, or directly inside one, the line is a module or a resource. Deeper down,
    // "module" is a kind like any other.
    if (stack_.empty() || stack_.size() == 1) {
      handle_top_level(parsed, lineNumber);
      return;
    }
    // This reference must not be used after open_block, whose push_back may move the stack's
    // entries.
    OpenBlock& block = stack_.back();
    if (block.stringList) check_entry(parsed, block, lineNumber);
    // check_entry has to come before this, as the move empties the node's strings; parsed.opens
    // stays readable.
    block.children->push_back(std::move(parsed.node));
    if (parsed.opens) open_block(&block.children->back().children, lineNumber, false);
  }

  void handle_top_level(ParsedLine& parsed, int lineNumber) {
    if (parsed.node.kind == "module") {
      if (!parsed.hasName || parsed.node.name.empty()) throw LineError{"module needs a name"};
      if (parsed.opens || !parsed.node.attributes.empty()) {
        throw LineError{"a module line holds only its name"};
      }
      for (const ResModule& m : *modules_) {
        if (res_same_name(m.name, parsed.node.name)) {
          throw LineError{"module " + parsed.node.name + " appears twice (first at line " + std::to_string(m.line) +
                          ")"};
        }
      }
      // Growing this vector may move the earlier modules, so the old stack entry pointing into one
      // is dropped before a new one is made for the current module.
      modules_->push_back({parsed.node.name, lineNumber, {}});
      names_.clear();
      stack_.clear();
      open_block(&modules_->back().resources, lineNumber, false);
      return;
    }
    if (stack_.empty()) throw LineError{"resource outside a module (write \"module NAME\" first)"};
    if (!parsed.hasName || parsed.node.name.empty()) throw LineError{parsed.node.kind + " needs a name"};
    // Names are unique across kinds and letter case: "strings Main" and "window main" in one
    // module clash.
    auto seen = names_.find(lowered(parsed.node.name));
    if (seen != names_.end()) {
      throw LineError{"resource " + parsed.node.name + " appears twice in module " + modules_->back().name +
                      " (first at line " + std::to_string(seen->second) + ")"};
    }
    names_[lowered(parsed.node.name)] = lineNumber;
    std::vector<ResNode>* resources = stack_.back().children;
    // Only a resource directly in a module can be a string list, and its kind must match exactly;
    // nested blocks are opened with false.
    bool stringList = parsed.node.kind == "strings";
    resources->push_back(std::move(parsed.node));
    if (parsed.opens) open_block(&resources->back().children, lineNumber, stringList);
  }

  void check_entry(const ParsedLine& parsed, OpenBlock& block, int lineNumber) {
    int index = 0;
    if (!parse_index(parsed.node.kind, &index)) {
      throw LineError{"a string list entry starts with its index, a number from 0 to " +
                      std::to_string(resMaxListIndex)};
    }
    // An empty text is allowed: 5 "" sets hasName, although the name is empty.
    if (!parsed.hasName) throw LineError{"entry " + parsed.node.kind + " has no text"};
    if (!parsed.node.attributes.empty() || parsed.opens) {
      throw LineError{"a string list entry holds only its index and its text"};
    }
    // The key is the number, not its spelling, so 7 and 07 are duplicates. emplace leaves the
    // first entry in place, which supplies the line for the message.
    auto [at, added] = block.indexLines.emplace(index, lineNumber);
    if (!added) {
      throw LineError{"index " + std::to_string(index) + " appears twice (first at line " + std::to_string(at->second) +
                      ")"};
    }
  }

  void open_block(std::vector<ResNode>* children, int lineNumber, bool stringList) {
    // The module's own entry counts too, so 32 nested blocks fit and the 33rd fails.
    if (stack_.size() > maxDepth) throw LineError{"blocks are nested too deeply"};
    stack_.push_back({children, lineNumber, stringList, {}});
  }

  std::string fileName_;
  std::vector<ResModule>* modules_;
  // stack_[0] is the current module's resource list; later entries are
  // the blocks opened inside it. Nodes on the stack are never moved: only
  // the innermost block grows.
  std::vector<OpenBlock> stack_;
  std::map<std::string, int> names_;  // resources of the current module
};

}  // namespace

const std::string ResNode::emptyValue;

// An attribute present with an empty value returns that empty value, not the fallback. The result
// is a reference into the node or to the fallback itself, so a temporary passed as fallback must
// not be used past the calling expression.
const std::string& ResNode::attribute(const std::string& key, const std::string& fallback) const {
  for (const auto& kv : attributes) {
    if (kv.first == key) return kv.second;
  }
  return fallback;
}

bool ResNode::hasAttribute(const std::string& key) const {
  for (const auto& kv : attributes) {
    if (kv.first == key) return true;
  }
  return false;
}

// Kind and name must match exactly, unlike res_same_name; among equals the first in file order
// wins. The pointer holds until children changes.
const ResNode* ResNode::child(const std::string& childKind, const std::string& childName) const {
  for (const ResNode& c : children) {
    if (c.kind == childKind && c.name == childName) return &c;
  }
  return nullptr;
}

bool res_same_name(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool parse_resource_text(const std::string& text, const std::string& fileName, std::vector<ResModule>* modules,
                         std::string* error) {
  // Modules left from an earlier call would otherwise count as duplicates and hide a file without
  // any module.
  modules->clear();
  Parser parser(fileName, modules);
  if (parser.run(text, error)) return true;
  // A failed parse hands back no partial result, only the message; on success error is left
  // untouched.
  modules->clear();
  return false;
}

bool parse_resource_text(const std::string& text, const std::string& fileName,
                         std::vector<std::pair<std::string, std::vector<ResNode>>>* modules, std::string* error) {
  std::vector<ResModule> parsed;
  modules->clear();
  if (!parse_resource_text(text, fileName, &parsed, error)) return false;
  // Moves the trees instead of copying them; the line of each module is dropped, while the nodes
  // keep theirs.
  for (ResModule& m : parsed) modules->emplace_back(std::move(m.name), std::move(m.resources));
  return true;
}
