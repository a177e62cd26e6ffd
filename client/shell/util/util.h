// Small helpers that the shell, the presentation and the scripts share.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/object.h"
#include "platform/crypto/encoding.h"

namespace tf {
class Animator;
class Routine;
}  // namespace tf

// A date and time without a time zone. One that a script makes is read as local time, as a notice's time is.
struct DateTime {
    int Year = 1970;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    // Throws for a day that the calendar lacks, or a time of day out of range.
    static DateTime Of(int year, int month, int day, int hour, int minute, int second);

    // "1970-01-01 00:00:00"
    std::string ToString() const;
};

class Util {
public:
    // Both throw when the file cannot be read, and may be called from any thread.
    static std::string CaculateMD5(const std::string& file);
    static int64_t GetFileSize(const std::string& filepath);

    static std::string GetMD5HashString(std::string_view sourceStr);
    // `encode` is "utf-8", "utf-16" (little-endian) or "ascii".
    static std::string GetMD5HashString(std::string_view encode, std::string_view sourceStr);

    static std::string UTCNowString();
    // Since 1970 in UTC, rounded: seconds when `bflag` is set, otherwise milliseconds.
    static int64_t Now(bool bflag);
    // Seconds since 1970 of "2024-05-17", "2024/05/17" or "05/17/2024", with or without a time of day. Throws.
    static int64_t Date2Ticks(const std::string& dateString);
    static DateTime FromTimestamp(int32_t timestamp);
    // Seconds east of UTC.
    static int GetTimeZoneOffset();

    // Stored settings; a change is saved at once.
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key);

    // The text form of network payloads. A failure is logged and gives the empty text.
    static std::string GZipCompressString(std::string_view rawString);
    // A text that unpacks to more than `limit` bytes fails.
    static std::string GZipDecompressString(std::string_view zippedString, size_t limit = tf::kDefaultGzipLimit);
    static std::string Compress(std::string_view rawData);
    static std::string Decompress(std::string_view zippedData);
    static std::optional<std::string> GetBytes(std::string_view s);

    // Cuts a name to `num` bytes of its UTF-16 form, never inside a character, and marks the cut with "...".
    static std::string SetNameLength(std::string_view name, int num);
    static void CopyToClipboard(const std::string& s);
    static std::string GetLocaleLanguageCode();

    // Plays a state once. `complete` follows when it has run through or was left, or the animator stops running.
    static void PlaySingleAnim(tf::Animator* animator, const std::string& stateName, std::function<void()> complete,
                               float delay = 0.0f);
    static tf::Routine PlaySingle(tf::Handle<tf::Animator> animator, std::string stateName,
                                  std::function<void()> complete, float delay);
    static int GetOrCreateStateHash(std::string_view stateName);
};
