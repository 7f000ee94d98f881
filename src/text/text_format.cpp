/*
 * Formats language-file texts in a single pass over the format. FormatText copies plain bytes, and
 * at each '%' reads flags, width and precision into a Directive, then hands the next argument to
 * Pad or FormatInteger. The last number formatted is remembered so that a following {one|more}
 * choice can pick its words. Output stops growing once it reaches kMaxFormattedLength and is cut
 * to that length at the end.
 */
#include "text/text_format.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace vorlan {

namespace {

// The flags, width and precision of one %-directive of a format.
struct Directive {
    bool left = false;
    bool plus = false;
    bool blank = false;
    bool zero = false;
    std::size_t width = 0;
    // -1 means no precision was written. ReadNumber's clamp keeps any written one well inside int.
    int precision = -1;
};

// Widths beyond the longest possible result only cost memory.
std::size_t ReadNumber(std::string_view format, std::size_t& pos) {
    std::size_t value = 0;
    while (pos < format.size() && format[pos] >= '0' && format[pos] <= '9') {
        // Clamping at one past the limit keeps a long run of digits from overflowing while still
        // exceeding any possible result. For example, "99999999999999999999" reads as 256.
        value = std::min<std::size_t>(value * 10 + static_cast<std::size_t>(format[pos] - '0'),
                                      kMaxFormattedLength + 1);
        ++pos;
    }
    return value;
}

std::string Pad(std::string body, const Directive& directive, bool numeric) {
    if (body.size() >= directive.width) return body;
    const std::size_t fill = directive.width - body.size();
    if (directive.left) return body + std::string(fill, ' ');
    // Zero padding applies only to numbers without a precision, since a precision already pads
    // with zeros in FormatInteger.
    if (numeric && directive.zero && directive.precision < 0) {
        // Zeros go between the sign and the digits.
        const std::size_t signLength =
            (!body.empty() && (body[0] == '-' || body[0] == '+' || body[0] == ' ')) ? 1 : 0;
        // For example, "-42" at width 6 becomes "-00042": signLength is 1 and fill is 3.
        return body.substr(0, signLength) + std::string(fill, '0') + body.substr(signLength);
    }
    return std::string(fill, ' ') + body;
}

std::string FormatInteger(std::int64_t value, char conversion, const Directive& directive) {
    std::string sign;
    std::uint64_t magnitude;
    if (conversion == 'u') {
        // printf's %u shows the 32-bit pattern of a negative int.
        magnitude = static_cast<std::uint32_t>(value);
    } else if (value < 0) {
        sign = "-";
        // Negating value+1 first keeps the smallest int64 from overflowing: -(INT64_MIN+1) fits,
        // and adding 1 as unsigned gives 2^63.
        magnitude = static_cast<std::uint64_t>(-(value + 1)) + 1;
    } else {
        magnitude = static_cast<std::uint64_t>(value);
        if (directive.plus)
            sign = "+";
        else if (directive.blank)
            sign = " ";
    }
    std::string digits = std::to_string(magnitude);
    if (directive.precision >= 0) {
        const auto precision = static_cast<std::size_t>(directive.precision);
        // A precision of 0 prints nothing for zero, so "%.0d" with 0 yields an empty body before
        // padding. Otherwise, 7 with precision 3 becomes "007".
        if (precision == 0 && magnitude == 0)
            digits.clear();
        else if (digits.size() < precision)
            digits.insert(0, precision - digits.size(), '0');
    }
    return Pad(sign + digits, directive, true);
}

// A choice "{one|more}" at `pos`: the words for a count of one and for any other count.
struct Choice {
    std::string_view one;
    std::string_view more;
    std::size_t end = 0;
};
std::optional<Choice> ReadChoice(std::string_view format, std::size_t pos) {
    // The first '|', '{' or '}' after the brace must be the bar, and the next one must be '}'. A
    // nested or unclosed brace is no choice, and the brace is then copied as text.
    // "{Fahrzeug|Fahrzeuge}" gives one "Fahrzeug" and more "Fahrzeuge".
    const std::size_t bar = format.find_first_of("|{}", pos + 1);
    if (bar == std::string_view::npos || format[bar] != '|') return std::nullopt;
    const std::size_t close = format.find_first_of("|{}", bar + 1);
    if (close == std::string_view::npos || format[close] != '}') return std::nullopt;
    return Choice{format.substr(pos + 1, bar - pos - 1), format.substr(bar + 1, close - bar - 1),
                  close + 1};
}

}  // namespace

std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args) {
    const std::vector<FormatArg> given(args);
    std::size_t nextArg = 0;
    std::string out;
    std::size_t pos = 0;
    // The number formatted last: a choice {one|more} after it agrees with it.
    std::optional<std::int64_t> lastNumber;
    // The loop stops once the output reaches the limit, so neither a long format nor a large width
    // makes it grow further. A single piece can still go past the limit and is cut at the end.
    while (pos < format.size() && out.size() < kMaxFormattedLength) {
        const char c = format[pos];
        if (c == '{' && lastNumber) {
            if (const auto choice = ReadChoice(format, pos)) {
                // Only exactly 1 takes the first word. Zero, negative and larger counts all take
                // the second.
                out += *lastNumber == 1 ? choice->one : choice->more;
                pos = choice->end;
                continue;
            }
        }
        if (c != '%') {
            out += c;
            ++pos;
            continue;
        }
        // start marks the '%', so a directive that is not used can be copied exactly as written.
        const std::size_t start = pos++;
        Directive directive;
        for (; pos < format.size(); ++pos) {
            const char flag = format[pos];
            if (flag == '-')
                directive.left = true;
            else if (flag == '+')
                directive.plus = true;
            else if (flag == ' ')
                directive.blank = true;
            else if (flag == '0')
                directive.zero = true;
            else
                break;
        }
        directive.width = ReadNumber(format, pos);
        if (pos < format.size() && format[pos] == '.') {
            ++pos;
            directive.precision = static_cast<int>(ReadNumber(format, pos));
        }
        const char conversion = pos < format.size() ? format[pos] : '\0';
        // A format that ends inside a directive has no conversion character, and the partial
        // directive is copied as it stands.
        const bool whole = pos < format.size();
        if (whole) ++pos;
        const std::string_view spelled = format.substr(start, pos - start);

        // Only a bare "%%" is a literal percent. "%5%" has length 3, so it is copied as written
        // below, because '%' takes no argument.
        if (conversion == '%' && pos - start == 2) {
            out += '%';
            continue;
        }
        const bool wantsText = conversion == 's';
        const bool wantsNumber = conversion == 'd' || conversion == 'i' || conversion == 'u';
        // No argument is used up when a directive is copied, so the next directive still receives
        // the same argument. The same holds below when the kinds do not match.
        if (!whole || !(wantsText || wantsNumber) || nextArg >= given.size()) {
            out += spelled;
            continue;
        }
        const FormatArg& arg = given[nextArg];
        if (wantsText && std::holds_alternative<std::string_view>(arg)) {
            std::string text(std::get<std::string_view>(arg));
            // With %s, the precision cuts the text to that many bytes before padding.
            if (directive.precision >= 0 &&
                text.size() > static_cast<std::size_t>(directive.precision)) {
                text.resize(static_cast<std::size_t>(directive.precision));
            }
            out += Pad(std::move(text), directive, false);
        } else if (wantsNumber && std::holds_alternative<std::int64_t>(arg)) {
            lastNumber = std::get<std::int64_t>(arg);
            out += FormatInteger(*lastNumber, conversion, directive);
        } else {
            out += spelled;
            continue;
        }
        ++nextArg;
    }
    // Appending one whole piece can pass the limit, and this cut brings the result back to
    // kMaxFormattedLength.
    if (out.size() > kMaxFormattedLength) out.resize(kMaxFormattedLength);
    return out;
}

}  // namespace vorlan
