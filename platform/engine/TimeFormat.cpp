/*
 * Turns dates and time spans into text and back. The formatters build on Padded and Fraction, the
 * parsers on Reader, which remembers its first mismatch. A parser can therefore read its fields in
 * a row and check Ok and AtEnd once before using any of them; AtEnd is what rejects trailing text.
 * Fractions are handled as seven digits, one digit position per power of ten of a tick.
 */
#include "platform/engine/TimeFormat.h"

#include <array>
#include <cstdint>
#include <limits>

#include "platform/engine/AsciiText.h"

namespace orvane {

namespace {

// The position is the dayOfWeek number, with Sunday as 0, so the order must not change.
constexpr std::array<std::string_view, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// The position is the month minus one.
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// The most whole days a span can hold. Larger counts are refused before they are multiplied into
// ticks, where they would overflow.
constexpr int64_t kMaxTimeSpanDays = std::numeric_limits<int64_t>::max() / DateTime::kTicksPerDay;

// Fills up on the left and never cuts: 5 at width 2 gives "05", 123 gives "123".
std::string Padded(uint64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return digits;
}

// Expects ticks below one second and not negative. The leading zeros carry the place value: 1230
// gives "0001230", trimmed "000123". Trimming 0 would leave nothing, so the ISO formatter calls
// this only for a fraction that is not zero.
std::string Fraction(int64_t ticks, bool trimZeros) {
    std::string digits = Padded(static_cast<uint64_t>(ticks), 7);
    if (trimZeros) {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
    }
    return digits;
}

std::string_view Trimmed(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Reads fixed-position fields out of a text; any mismatch makes every later read fail.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return at_ == text_.size(); }
    // The '\0' at the end matches no digit or separator, so callers need no bounds check of their
    // own.
    char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
    bool Ok() const { return ok_; }

    // For a required character. A mismatch marks the reader as failed and leaves the position
    // where it was.
    bool Skip(char expected) {
        if (!ok_ || Peek() != expected) return ok_ = false;
        ++at_;
        return true;
    }
    // For an optional character: a mismatch is no failure, so the caller can try another form.
    bool TrySkip(char expected) {
        if (!ok_ || Peek() != expected) return false;
        ++at_;
        return true;
    }
    // Exactly `count` digits.
    int64_t Digits(size_t count) {
        int64_t value = 0;
        for (size_t i = 0; i < count; ++i) {
            if (!ok_ || !IsDigit(Peek())) {
                ok_ = false;
                return 0;
            }
            value = value * 10 + (text_[at_++] - '0');
        }
        return value;
    }
    // Between `least` and `most` digits; the number read is returned and `count` says how many.
    int64_t DigitRun(size_t least, size_t most, size_t* count = nullptr) {
        int64_t value = 0;
        size_t read = 0;
        // Stops after `most` digits and leaves the rest unread, so a field that is too long fails
        // at the next step: in "123:00" with at most two digits, 12 is read and the colon check
        // then meets '3'.
        while (ok_ && read < most && IsDigit(Peek())) {
            value = value * 10 + (text_[at_++] - '0');
            ++read;
        }
        if (read < least) ok_ = false;
        if (count) *count = read;
        return value;
    }
    std::string_view Word(size_t length) {
        // The position never passes the end, so the subtraction cannot wrap.
        if (!ok_ || text_.size() - at_ < length) {
            ok_ = false;
            return {};
        }
        auto word = text_.substr(at_, length);
        at_ += length;
        return word;
    }
    std::string_view Rest() const { return text_.substr(at_); }
    size_t Position() const { return at_; }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

private:
    std::string_view text_;
    size_t at_ = 0;
    bool ok_ = true;
};

// Gives -1 for an unknown name, which includes the empty view that Word returns after a failure.
template <size_t N>
int IndexOfName(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i) {
        if (EqualsIgnoringAsciiCase(names[i], name)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

std::string TimeFormat::FormatHttpDate(const DateTime& moment) {
    // Converted to UTC first because the text ends in a fixed "GMT": 13:00 at +03:00 is written as
    // 10:00:00.
    const auto c = moment.ToUtc().Local();
    std::string out;
    out += kWeekdays[static_cast<size_t>(c.dayOfWeek)];
    out += ", " + Padded(static_cast<uint64_t>(c.day), 2) + " ";
    out += kMonths[static_cast<size_t>(c.month - 1)];
    out += " " + Padded(static_cast<uint64_t>(c.year), 4) + " ";
    out += Padded(static_cast<uint64_t>(c.hour), 2) + ":" + Padded(static_cast<uint64_t>(c.minute), 2) + ":" +
           Padded(static_cast<uint64_t>(c.second), 2) + " GMT";
    return out;
}

std::optional<DateTime> TimeFormat::ParseHttpDate(std::string_view text) {
    Reader in(Trimmed(text));
    const int weekday = IndexOfName(kWeekdays, in.Word(3));
    in.Skip(',');
    in.Skip(' ');
    const auto day = in.Digits(2);
    in.Skip(' ');
    const int month = IndexOfName(kMonths, in.Word(3));
    in.Skip(' ');
    const auto year = in.Digits(4);
    in.Skip(' ');
    const auto hour = in.Digits(2);
    in.Skip(':');
    const auto minute = in.Digits(2);
    in.Skip(':');
    const auto second = in.Digits(2);
    in.Skip(' ');
    const bool gmt = EqualsIgnoringAsciiCase(in.Word(3), "GMT");
    // The name lookups do not mark the reader as failed, so their results are tested separately.
    // This must come before month + 1 is used, as -1 would become month 0.
    if (!in.Ok() || !in.AtEnd() || weekday < 0 || month < 0 || !gmt) return std::nullopt;
    auto moment = DateTime::FromCivil(static_cast<int>(year), month + 1, static_cast<int>(day), static_cast<int>(hour),
                                      static_cast<int>(minute), static_cast<int>(second));
    // The weekday is redundant in the text, so it is compared with the one computed from the date:
    // "Mon, 06 Nov 1994" is refused, since that day was a Sunday.
    if (!moment || moment->Local().dayOfWeek != weekday) return std::nullopt;
    return moment;
}

std::string TimeFormat::FormatIso8601(const DateTime& moment) {
    const auto c = moment.Local();
    std::string out = Padded(static_cast<uint64_t>(c.year), 4) + "-" + Padded(static_cast<uint64_t>(c.month), 2) + "-" +
                      Padded(static_cast<uint64_t>(c.day), 2) + "T" + Padded(static_cast<uint64_t>(c.hour), 2) + ":" +
                      Padded(static_cast<uint64_t>(c.minute), 2) + ":" + Padded(static_cast<uint64_t>(c.second), 2);
    if (c.subsecondTicks != 0) out += "." + Fraction(c.subsecondTicks, true);
    const int offset = moment.OffsetMinutes();
    // Sign and size are split because division would lose the sign of small offsets: -30 minutes
    // has 0 whole hours but must print "-00:30".
    const auto magnitude = static_cast<uint64_t>(offset < 0 ? -static_cast<int64_t>(offset) : offset);
    out += offset < 0 ? '-' : '+';
    out += Padded(magnitude / 60, 2) + ":" + Padded(magnitude % 60, 2);
    return out;
}

std::optional<DateTime> TimeFormat::ParseIso8601(std::string_view text) {
    Reader in(Trimmed(text));
    const auto year = in.Digits(4);
    in.Skip('-');
    const auto month = in.Digits(2);
    in.Skip('-');
    const auto day = in.Digits(2);
    // The blank is tried last with Skip, so a text with none of the three separators is marked as
    // failed.
    if (!in.TrySkip('T') && !in.TrySkip('t')) in.Skip(' ');
    const auto hour = in.Digits(2);
    in.Skip(':');
    const auto minute = in.Digits(2);
    in.Skip(':');
    const auto second = in.Digits(2);

    int64_t subsecond = 0;
    if (in.TrySkip('.') || in.TrySkip(',')) {
        size_t count = 0;
        subsecond = in.DigitRun(1, 7, &count);
        // Scales the digits read to ticks: ".5" reads 5 with count 1, and six multiplications give
        // 5000000. The loop after it consumes digits past the seventh, which would otherwise be
        // taken for a malformed offset.
        for (; count < 7; ++count) subsecond *= 10;
        while (Reader::IsDigit(in.Peek())) in.Digits(1);
    }

    int offsetMinutes = 0;
    if (in.TrySkip('Z') || in.TrySkip('z')) {
        offsetMinutes = 0;
    } else {
        const char sign = in.Peek();
        // Also reached when an earlier field failed, as TrySkip then refuses everything; the
        // answer is the same.
        if (sign != '+' && sign != '-') return std::nullopt;
        in.Skip(sign);
        const auto hours = in.Digits(2);
        int64_t minutes = 0;
        if (in.TrySkip(':')) {
            minutes = in.Digits(2);
        } else if (Reader::IsDigit(in.Peek())) {
            // Minutes without a colon, as in "+0330". With "+03" neither branch runs and the
            // minutes stay 0.
            minutes = in.Digits(2);
        }
        // The limit is on the total: "+14:00" is 840 minutes and passes, "+14:01" is 841 and does
        // not.
        if (minutes > 59 || hours * 60 + minutes > 14 * 60) return std::nullopt;
        // The sign covers hours and minutes together: "-03:30" is -210, not -150.
        offsetMinutes = static_cast<int>(hours * 60 + minutes) * (sign == '-' ? -1 : 1);
    }
    if (!in.Ok() || !in.AtEnd()) return std::nullopt;
    return DateTime::FromCivil(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day),
                               static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second), subsecond,
                               offsetMinutes);
}

// Splits the magnitude into days and the time of day, then each clock field by division and
// remainder. A span of 93784 seconds is 1 day and 7384 seconds, which prints "1.02:03:04".
std::string TimeFormat::FormatTimeSpan(TimeSpan span) {
    const int64_t ticks = span.count();
    // Through unsigned so the most negative span has a magnitude too.
    const uint64_t magnitude = ticks < 0 ? uint64_t{0} - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    const uint64_t perSecond = DateTime::kTicksPerSecond;
    const uint64_t days = magnitude / DateTime::kTicksPerDay;
    const uint64_t ofDay = magnitude % DateTime::kTicksPerDay;

    std::string out = ticks < 0 ? "-" : "";
    if (days > 0) out += std::to_string(days) + ".";
    out += Padded(ofDay / (3600 * perSecond), 2) + ":" + Padded(ofDay / (60 * perSecond) % 60, 2) + ":" +
           Padded(ofDay / perSecond % 60, 2);
    // Unlike the ISO form, a fraction here keeps its trailing zeros and so has seven digits.
    if (const uint64_t fraction = ofDay % perSecond; fraction != 0) {
        out += "." + Fraction(static_cast<int64_t>(fraction), false);
    }
    return out;
}

std::optional<TimeSpan> TimeFormat::ParseTimeSpan(std::string_view text) {
    text = Trimmed(text);
    // The sign is taken off first and applied to the finished magnitude, so the fields below are
    // read as plain positive numbers.
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    Reader in(text);

    // Days alone, or days before a point, as long as a colon follows later.
    int64_t days = 0;
    // A colon decides what a leading number means: "5" is five days, "5:00" is five hours.
    const bool hasClock = text.find(':') != std::string_view::npos;
    if (!hasClock) {
        days = in.DigitRun(1, 8);
        // Eight digits fit easily in 64 bits, but their tick count may not, so the range is
        // checked before the multiplication.
        if (!in.Ok() || !in.AtEnd() || days > kMaxTimeSpanDays) return std::nullopt;
        const TimeSpan span(days * DateTime::kTicksPerDay);
        return negative ? -span : span;
    }
    const auto point = text.find('.');
    // A point before the first colon ends the days, as in "1.02:00:00"; a later one starts the
    // fraction, as in "02:00:01.5".
    if (point != std::string_view::npos && point < text.find(':')) {
        days = in.DigitRun(1, 8);
        in.Skip('.');
    }
    const auto hours = in.DigitRun(1, 2);
    in.Skip(':');
    const auto minutes = in.DigitRun(1, 2);
    int64_t seconds = 0;
    int64_t fraction = 0;
    // A fraction is accepted only after seconds. In "1:02.5" the ".5" stays unread, and the AtEnd
    // check refuses the text.
    if (in.TrySkip(':')) {
        seconds = in.DigitRun(1, 2);
        if (in.TrySkip('.')) {
            size_t count = 0;
            fraction = in.DigitRun(1, 7, &count);
            // Pads to seven digits as in ParseIso8601, but an eighth digit stays unread here and
            // makes the text invalid.
            for (; count < 7; ++count) fraction *= 10;
        }
    }
    if (!in.Ok() || !in.AtEnd() || hours > 23 || minutes > 59 || seconds > 59 || days > kMaxTimeSpanDays) {
        return std::nullopt;
    }
    // The field checks above keep this below one day, so the signed arithmetic cannot overflow.
    const auto ofDay = static_cast<uint64_t>(((hours * 60 + minutes) * 60 + seconds) * DateTime::kTicksPerSecond + fraction);
    // In unsigned, where the most negative span still has room.
    const uint64_t magnitude = static_cast<uint64_t>(days) * DateTime::kTicksPerDay + ofDay;
    // A negative span may be one tick larger than a positive one, as the signed range reaches one
    // further below zero.
    const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + (negative ? 1 : 0);
    if (magnitude > limit) return std::nullopt;
    // Negated while still unsigned, because the largest negative magnitude has no positive signed
    // counterpart.
    return TimeSpan(negative ? static_cast<int64_t>(uint64_t{0} - magnitude) : static_cast<int64_t>(magnitude));
}

// The sign does not count towards the width, so -5 gives "-05". The unsigned negation also covers
// the smallest value, which has no positive signed form.
std::string TimeFormat::FormatTwoDigits(long long value) {
    const uint64_t magnitude =
        value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return (value < 0 ? "-" : "") + Padded(magnitude, 2);
}

}  // namespace orvane
