/*
 * Runs the file functions on real temporary folders and checks what is left on disk. The first
 * test interrupts a write at one step after another, first by an error and then by the death of
 * the process. The others cover appending across two appenders, removing a folder that holds a
 * link, and telling which relative paths stay inside their folder.
 */
#include "platform/storage/files.h"

#include <filesystem>
#include <string>
#include <string_view>

#include <gmock/gmock.h>

#include "tests/platform/fixtures/disk_fault.h"
#include "tests/support/folders.h"

namespace tf {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::DiskFault;
using testing_support::TempFolder;

TEST(Files, AWriteThatFailsOrDiesAtAnyStepLeavesTheOldFile) {
    const TempFolder folder;
    const files::Path file = folder / "a/b";
    files::Write(file, "old");
    int steps = 0;
    // The fault moves one step later each round until a write gets through, so steps ends as the
    // number of rounds that threw: if rounds 0 to 3 throw, round 4 breaks with steps at 4.
    for (;; ++steps) {
        const DiskFault fault(steps);
        try {
            files::Write(file, "new");
            break;
        } catch (const files::Error& error) {
            EXPECT_THAT(error.what(), HasSubstr(file.string()));
        }
        EXPECT_EQ(files::Read(file), "old");
        // A leftover partial file would show up in this listing.
        EXPECT_THAT(files::List(folder / "a"), ElementsAre(file));
    }
    // With no failing steps the loop below would check nothing.
    ASSERT_GT(steps, 1);
    for (int step = 0; step < steps; ++step) {
        const auto die = [&] {
            const DiskFault fault(step, DiskFault::Kind::Die);
            files::Write(file, "longer and newer");
        };
        // The death happens in a child process, so this one lives on to read what the child left.
        EXPECT_EXIT(die(), testing::ExitedWithCode(DiskFault::kDeathStatus), "");
        EXPECT_EQ(files::Read(file), "new");
    }
    files::Write(file, "last");
    EXPECT_EQ(files::Read(file), "last");
    EXPECT_THAT(files::List(folder / "a"), ElementsAre(file));
}

TEST(Files, AnAppenderResumesAndRestarts) {
    const TempFolder folder;
    // This appender is destroyed at the end of the statement, so the next one has to pick up an
    // existing file of two bytes.
    files::Appender(folder / "d/f").Append("ab");
    files::Appender appender(folder / "d/f");
    appender.Append("c");
    EXPECT_EQ(appender.Size(), 3);
    appender.Restart();
    appender.Append("z");
    EXPECT_EQ(files::Read(folder / "d/f"), "z");
}

TEST(Files, RemovingAFolderDoesNotFollowLinksOutOfIt) {
    const TempFolder folder;
    files::Write(folder / "kept/file", "1");
    files::Write(folder / "doomed/deep/file", "2");
    std::filesystem::create_directory_symlink(folder / "kept", folder / "doomed/link");
    files::RemoveFolder(folder / "doomed");
    EXPECT_THAT(files::ListFilesDeep(folder.Path()), ElementsAre(folder / "kept/file"));
}

TEST(Files, PathsThatCouldLeaveTheirFolderAreRecognised) {
    for (const char* good : {"a", "a/b.c", "..a", "a../b"}) EXPECT_TRUE(files::IsPathInside(good)) << good;
    for (const char* bad : {"", ".", "..", "/a", "a/", "a//b", "a/../b", "a/..", "..\\a"}) {
        EXPECT_FALSE(files::IsPathInside(bad)) << bad;
    }
    // The explicit length keeps the zero byte and the letter after it, which a plain C string
    // would lose.
    EXPECT_FALSE(files::IsPathInside(std::string_view("..\0a", 4)));
}

}  // namespace
}  // namespace tf
