/*
 * Converts between calendar fields, text and seconds since 1970. ToDateTime serves the functions
 * that start from a moment, and ParseDate tries one format at a time for Date2Ticks. These
 * conversions all work in UTC; the local zone enters only through GetTimeZoneOffset.
 */
#include <chrono>
#include <ctime>
#include <stdexcept>

#include <fmt/core.h>

#include "client/shell/util/util.h"
#include "platform/base/text.h"

namespace {

using namespace std::chrono;

DateTime ToDateTime(sys_seconds moment) {
    const year_month_day date = floor<days>(moment);
    // Rounding down to the day keeps the time of day positive before 1970 as well: -1 second
    // becomes 1969-12-31 23:59:59.
    const hh_mm_ss time(moment - floor<days>(moment));
    return {int(date.year()),          int(unsigned(date.month())), int(unsigned(date.day())),
            int(time.hours().count()), int(time.minutes().count()), int(time.seconds().count())};
}

std::optional<sys_seconds> ParseDate(const std::string& text, const std::string& format) {
    std::tm parts{};
    const char* end = strptime(text.c_str(), format.c_str(), &parts);
    // The format must use up the whole text; "2024-05-17 10:00" fails against the bare date format
    // and is left for a longer one.
    if (!end || *end != '\0') return std::nullopt;
    // std::tm counts years from 1900 and months from 0.
    const year_month_day date = year(parts.tm_year + 1900) / (parts.tm_mon + 1) / parts.tm_mday;
    // strptime accepts day 30 in any month, so "2024-02-30" is only refused here.
    if (!date.ok()) return std::nullopt;
    return sys_days(date) + hours(parts.tm_hour) + minutes(parts.tm_min) + seconds(parts.tm_sec);
}

}  // namespace

DateTime DateTime::Of(int year, int month, int day, int hour, int minute, int second) {
    // Built before the checks so that the error message can show the rejected values.
    const DateTime moment{year, month, day, hour, minute, second};
    // Checked before the calendar sees them, which keeps only the low bits of a year, a month or a day.
    const bool inRange = year >= int(std::chrono::year::min()) && year <= int(std::chrono::year::max()) && month >= 1 &&
                         month <= 12 && day >= 1 && day <= 31;
    // The range test comes first, so the conversions see only values that fit. The calendar then
    // refuses days such as 2023-02-29.
    const bool isDay =
        inRange && year_month_day(std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)).ok();
    const bool isTime = hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
    if (!isDay || !isTime) throw std::invalid_argument("not a date: " + moment.ToString());
    return moment;
}

std::string DateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", Year, Month, Day, Hour, Minute, Second);
}

std::string Util::UTCNowString() {
    // The clock is read once, so the seconds and the milliseconds belong to the same moment.
    // Rounding down keeps the last part between 0 and 999.
    const auto now = floor<milliseconds>(system_clock::now());
    const DateTime t = ToDateTime(floor<seconds>(now));
    return fmt::format("{:02}/{:02} {:02}:{:02}:{:02}.{:03}", t.Month, t.Day, t.Hour, t.Minute, t.Second,
                       (now - floor<seconds>(now)).count());
}

int64_t Util::Now(bool bflag) {
    const auto elapsed = system_clock::now().time_since_epoch();
    return bflag ? round<seconds>(elapsed).count() : round<milliseconds>(elapsed).count();
}

int64_t Util::Date2Ticks(const std::string& dateString) {
    const std::string text(tf::Trim(dateString));
    // The first combination that fits the whole text wins. "1970-01-02 00:01" matches the second
    // date format with hours and minutes, and gives 86400 + 60 = 86460.
    for (const std::string date : {"%m/%d/%Y", "%Y-%m-%d", "%Y/%m/%d"}) {
        for (const char* time : {"", " %H:%M", " %H:%M:%S", "T%H:%M:%S", "T%H:%M:%SZ"}) {
            if (const auto moment = ParseDate(text, date + time)) return moment->time_since_epoch().count();
        }
    }
    throw std::invalid_argument("not a date: " + dateString);
}

DateTime Util::FromTimestamp(int32_t timestamp) {
    return ToDateTime(sys_seconds(seconds(timestamp)));
}

int Util::GetTimeZoneOffset() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The offset is the one in force now, daylight saving included, so it can differ at another
    // time of year. Two hours east gives 7200.
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff);
}
