#include "settings/IniText.h"

#include <set>
#include <utility>

#include "settings/AsciiCase.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsSpaceOrTab(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsSpaceOrTab(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpaceOrTab(text.back())) text.remove_suffix(1);
    return text;
}

bool HasLineBreakOrNul(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool HasBlankAtEitherEnd(std::string_view text) {
    return !text.empty() && (IsSpaceOrTab(text.front()) || IsSpaceOrTab(text.back()));
}

bool IsQuoted(std::string_view text) {
    return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

// Blanks at either end and surrounding quotes would be lost on reading, so
// such a value is written inside one more pair of quotes.
std::string EncodeValue(std::string_view value) {
    if (HasBlankAtEitherEnd(value) || IsQuoted(value)) {
        return "\"" + std::string(value) + "\"";
    }
    return std::string(value);
}

std::string_view DecodeValue(std::string_view stored) {
    stored = TrimBlanks(stored);
    if (IsQuoted(stored)) stored = stored.substr(1, stored.size() - 2);
    return stored;
}

enum class LineKind { Other, Section, Key };

struct Line {
    size_t begin = 0;  // first byte of the line
    size_t end = 0;    // end of its content: before the LF and one CR before it
    size_t next = 0;   // first byte of the next line
    bool terminated = false;
    LineKind kind = LineKind::Other;
    std::string_view name;  // section name or key
    size_t valueBegin = 0;  // key lines: the stored value runs from here to end
};

Line ClassifyLine(std::string_view text, Line line) {
    std::string_view content = text.substr(line.begin, line.end - line.begin);
    size_t first = 0;
    while (first < content.size() && IsSpaceOrTab(content[first])) ++first;
    if (first == content.size() || content[first] == ';') return line;
    if (content[first] == '[') {
        size_t close = content.find(']', first + 1);
        if (close != std::string_view::npos) {
            line.kind = LineKind::Section;
            line.name = TrimBlanks(content.substr(first + 1, close - first - 1));
        }
        return line;
    }
    size_t equals = content.find('=', first);
    if (equals == std::string_view::npos) return line;
    line.kind = LineKind::Key;
    line.name = TrimBlanks(content.substr(first, equals - first));
    size_t valueBegin = equals + 1;
    while (valueBegin < content.size() && IsSpaceOrTab(content[valueBegin])) ++valueBegin;
    line.valueBegin = line.begin + valueBegin;
    return line;
}

// Calls visit(line) for each section and key line of the text, in order,
// until it returns false; other lines (blank, comments, anything else) matter
// to no caller. Lines are not collected: a file of millions of short lines
// needs no memory beyond its text.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
    size_t pos = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    while (pos < text.size()) {
        // Blank lines, the bulk of a padded file, cost one comparison each.
        if (text[pos] == '\n') {
            ++pos;
            continue;
        }
        Line line;
        line.begin = pos;
        size_t lf = text.find('\n', pos);
        line.terminated = lf != std::string_view::npos;
        line.end = line.terminated ? lf : text.size();
        line.next = line.terminated ? lf + 1 : text.size();
        // A CR before the line end belongs to the line ending, also on a last
        // line without LF, so completing that line later changes nothing.
        if (line.end > line.begin && text[line.end - 1] == '\r') --line.end;
        line = ClassifyLine(text, line);
        if (line.kind != LineKind::Other && !visit(line)) return;
        pos = line.next;
    }
}

std::string_view StoredValue(std::string_view text, const Line& line) {
    return text.substr(line.valueBegin, line.end - line.valueBegin);
}

// New lines follow the text's own line ending: CRLF when its first ended line has one.
std::string_view LineEnding(std::string_view text) {
    size_t lf = text.find('\n', text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0);
    if (lf == std::string_view::npos) return "\n";
    return lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
}

// Ends an unterminated last line before text is added after it. A CR already
// there only needs its LF.
std::string_view EndingToComplete(std::string_view text, std::string_view ending) {
    return text.ends_with('\r') ? "\n" : ending;
}

// Calls visit(line, sectionName) for every key line inside a section.
template <typename Visit>
void ForEachKeyLine(std::string_view text, Visit visit) {
    std::string_view section;
    bool inSection = false;
    ForEachLine(text, [&](const Line& line) {
        if (line.kind == LineKind::Section) {
            section = line.name;
            inSection = true;
        }
        if (line.kind == LineKind::Key && inSection) return visit(line, section);
        return true;
    });
}

}  // namespace

bool IsStorableSectionName(std::string_view name) {
    return !HasLineBreakOrNul(name) && !HasBlankAtEitherEnd(name) &&
           name.find(']') == std::string_view::npos;
}

bool IsStorableKey(std::string_view key) {
    // A key line starting with ';' would read as a comment, with '[' as a section.
    return !HasLineBreakOrNul(key) && !HasBlankAtEitherEnd(key) &&
           key.find('=') == std::string_view::npos && !key.starts_with(';') &&
           !key.starts_with('[');
}

bool IsStorableValue(std::string_view value) {
    return !HasLineBreakOrNul(value);
}

std::optional<std::string> FindIniValue(std::string_view text, std::string_view section,
                                        std::string_view key) {
    std::optional<std::string> found;
    ForEachKeyLine(text, [&](const Line& line, std::string_view sectionName) {
        if (EqualsIgnoringAsciiCase(sectionName, section) &&
            EqualsIgnoringAsciiCase(line.name, key)) {
            found = std::string(DecodeValue(StoredValue(text, line)));
            return false;
        }
        return true;
    });
    return found;
}

std::optional<std::string> SetIniValue(std::string_view text, std::string_view section,
                                       std::string_view key, std::string_view value) {
    if (!IsStorableSectionName(section) || !IsStorableKey(key) || !IsStorableValue(value)) {
        return std::nullopt;
    }
    std::string_view ending = LineEnding(text);
    std::string encoded = EncodeValue(value);

    // One pass finds the key (the first matching key of any matching
    // section, as FindIniValue reads it) and, for a new key, the last key line
    // of the first matching section, or its header when it has none.
    std::optional<Line> keyLine;
    std::optional<Line> after;
    bool inMatch = false;       // inside a section of that name
    bool inFirstMatch = false;  // inside the first one
    ForEachLine(text, [&](const Line& line) {
        if (line.kind == LineKind::Section) {
            inMatch = EqualsIgnoringAsciiCase(line.name, section);
            inFirstMatch = inMatch && !after;
            if (inFirstMatch) after = line;
        } else if (line.kind == LineKind::Key && inMatch) {
            if (inFirstMatch) after = line;
            if (EqualsIgnoringAsciiCase(line.name, key)) {
                keyLine = line;
                return false;
            }
        }
        return true;
    });
    std::string result;
    if (keyLine) {
        result.append(text.substr(0, keyLine->valueBegin));
        result.append(encoded);
        result.append(text.substr(keyLine->end));
        return result;
    }

    std::string keyText = std::string(key) + "=" + encoded;
    if (after) {
        std::string_view head = text.substr(0, after->next);
        result.append(head);
        if (!after->terminated) result.append(EndingToComplete(head, ending));
        result.append(keyText);
        result.append(ending);
        result.append(text.substr(after->next));
        return result;
    }

    result.append(text);
    size_t contentStart = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    if (text.size() > contentStart && !text.ends_with('\n')) {
        result.append(EndingToComplete(text, ending));
    }
    result.append("[").append(section).append("]").append(ending);
    result.append(keyText).append(ending);
    return result;
}

std::vector<IniValue> ListIniValues(std::string_view text) {
    std::vector<IniValue> values;
    std::set<std::pair<std::string, std::string>> seen;
    auto lowered = [](std::string_view name) {
        std::string out(name);
        for (char& c : out) c = AsciiToLower(c);
        return out;
    };
    ForEachKeyLine(text, [&](const Line& line, std::string_view sectionName) {
        if (seen.emplace(lowered(sectionName), lowered(line.name)).second) {
            values.push_back({std::string(sectionName), std::string(line.name),
                              std::string(DecodeValue(StoredValue(text, line)))});
        }
        return true;
    });
    return values;
}
