/*
 * Runs Save_report_file against a real folder under /tmp and checks its outcome together with what
 * is left on disk: file bytes, the names in the folder and, in some tests, the mode bits. The
 * fixture builds that folder before a test and removes it afterwards, so tests share no files.
 * Cases that need an ordinary user's rights or a file size limit run the save in a forked child,
 * because the test process could not take such changes back.
 */
#include "Report_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iterator>
#include <set>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velmora {
namespace {

namespace fs = std::filesystem;

constexpr uid_t nobody = 65534;

// A report-sized text, larger than any file the tests start from.
const std::string new_report(2000, 'R');
// 21 bytes, which stays under the 64-byte limit set in AFileSizeLimitKeepsTheOldFile, while
// new_report with its 2000 bytes exceeds it.
const std::string old_contents = "the user's old file\r\n";

QString Q(const fs::path& path) {
    return QString::fromStdString(path.string());
}

void Write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string without a failure here, so callers compare
// with non-empty contents.
std::string Read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> Names_in(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

unsigned Mode_of(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits and keeps permissions with set-id and sticky bits, so a
    // regular file of mode 0640 gives 0640.
    return st.st_mode & 07777;
}

// Runs `save` in a child process after `prepare`, and returns its outcome.
Save_outcome Save_in_child(const std::function<bool()>& prepare, const fs::path& path,
                           const std::string& bytes) {
    // The child's exit code carries the result: the number of the Save_outcome, or 100 when
    // `prepare` fails. _exit skips the exit handlers and stream buffers copied from the parent,
    // which would otherwise run or be flushed twice.
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!prepare())
            ::_exit(100);
        ::_exit(static_cast<int>(Save_report_file(Q(path), bytes)));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Save_outcome values must stay below 100 to be told apart from a failed `prepare`. A child
    // killed by a signal fails here too, as WIFEXITED is then false.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 100) << "child status " << status;
    return static_cast<Save_outcome>(WEXITSTATUS(status));
}

// Root may write a read-only file; an ordinary user may not.
bool Drop_to_nobody() {
    if (::geteuid() != 0)
        return true;
    // The user id goes last, since without root the process may no longer change its groups.
    // Setting the real, effective and saved ids leaves none to return to root with.
    return ::setgroups(0, nullptr) == 0 && ::setresgid(nobody, nobody, nobody) == 0 &&
           ::setresuid(nobody, nobody, nobody) == 0;
}

// Ownership makes the owner bits of the mode apply to the child after Drop_to_nobody. Without root
// nothing changes, as the test user already owns the files.
void Give_to_nobody(const fs::path& path) {
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), nobody, nobody), 0);
    }
}

class Report_file : public testing::Test {
  protected:
    void SetUp() override {
        // A writable array, because mkdtemp puts the chosen name in place of the X's.
        char pattern[] = "/tmp/velmora-report-file-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        // mkdtemp creates the folder with mode 0700, through which a child running as `nobody`
        // could not reach dir_.
        fs::permissions(root_, fs::perms(0755));
        dir_ = root_ / "reports";
        fs::create_directory(dir_);
        target_ = dir_ / "report.txt";
    }

    // The order matters: a mounted dir_ cannot be removed, and a folder left at 0555 by a test
    // would not let an ordinary user delete its contents.
    void TearDown() override {
        if (mounted_)
            ::umount2(dir_.c_str(), MNT_DETACH);
        fs::permissions(dir_, fs::perms(0755));
        fs::remove_all(root_);
    }

    void Expect_untouched() {
        EXPECT_EQ(Read_file(target_), old_contents);
        EXPECT_EQ(Names_in(dir_), std::set<std::string>{"report.txt"}); // no stray temporary
    }

    fs::path root_, dir_, target_;
    bool mounted_ = false;
};

TEST_F(Report_file, WritesANewFileWithExactlyTheBytes) {
    const std::string bytes = "line\r\n\xC0\xE1\r\n";
    EXPECT_EQ(Save_report_file(Q(target_), bytes), Save_outcome::saved);
    EXPECT_EQ(Read_file(target_), bytes);
    EXPECT_EQ(Names_in(dir_), std::set<std::string>{"report.txt"});
}

TEST_F(Report_file, ReplacesAnExistingFileAndKeepsItsPermissions) {
    Write_file(target_, old_contents);
    fs::permissions(target_, fs::perms(0640));
    EXPECT_EQ(Save_report_file(Q(target_), new_report), Save_outcome::saved);
    EXPECT_EQ(Read_file(target_), new_report);
    EXPECT_EQ(Mode_of(target_), 0640u);
    EXPECT_EQ(Names_in(dir_), std::set<std::string>{"report.txt"});
}

TEST_F(Report_file, ReplacesTheFileASymbolicLinkChainNames) {
    Write_file(target_, old_contents);
    // The targets are relative, so they resolve inside dir_: link2 leads to link1, which leads to
    // report.txt.
    fs::create_symlink("report.txt", dir_ / "link1");
    fs::create_symlink("link1", dir_ / "link2");
    EXPECT_EQ(Save_report_file(Q(dir_ / "link2"), new_report), Save_outcome::saved);
    EXPECT_TRUE(fs::is_symlink(dir_ / "link1"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link2"));
    EXPECT_EQ(Read_file(target_), new_report);
}

TEST_F(Report_file, AFoldersNameCannotBeCreated) {
    const fs::path folder = dir_ / "folder.txt";
    fs::create_directory(folder);
    Write_file(folder / "inside.txt", old_contents);
    EXPECT_EQ(Save_report_file(Q(folder), new_report), Save_outcome::create_failed);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(Read_file(folder / "inside.txt"), old_contents);
}

TEST_F(Report_file, AMissingFolderCannotBeCreated) {
    EXPECT_EQ(Save_report_file(Q(dir_ / "missing" / "report.txt"), new_report),
              Save_outcome::create_failed);
    EXPECT_TRUE(Names_in(dir_).empty());
}

TEST_F(Report_file, AReadOnlyFileIsLeftAsItIs) {
    Write_file(target_, old_contents);
    // The folder stays writable for its owner, so replacing the file by a rename would be
    // permitted there. The refusal has to come from the file's own mode.
    fs::permissions(target_, fs::perms(0444));
    Give_to_nobody(dir_);
    Give_to_nobody(target_);
    EXPECT_EQ(Save_in_child(Drop_to_nobody, target_, new_report), Save_outcome::create_failed);
    Expect_untouched();
    EXPECT_EQ(Mode_of(target_), 0444u);
}

TEST_F(Report_file, AFolderWhereNothingCanBeCreatedKeepsItsFile) {
    Write_file(target_, old_contents);
    Give_to_nobody(target_);
    Give_to_nobody(dir_);
    fs::permissions(dir_, fs::perms(0555));
    // Even a writable file is not written in place: that could leave it half written.
    EXPECT_EQ(Save_in_child(Drop_to_nobody, target_, new_report), Save_outcome::create_failed);
    EXPECT_EQ(Save_in_child(Drop_to_nobody, dir_ / "new.txt", new_report),
              Save_outcome::create_failed);
    Expect_untouched();
}

TEST_F(Report_file, AFullMediumKeepsTheOldFile) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=4k,mode=0755") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    // Set only once the mount has succeeded, so that TearDown unmounts nothing else.
    mounted_ = true;
    Write_file(target_, old_contents); // takes the one page there is
    // The 2000 bytes would fit into a page, but the old file holds it. Creating an empty file
    // still works, hence write_failed and not create_failed.
    EXPECT_EQ(Save_report_file(Q(target_), new_report), Save_outcome::write_failed);
    Expect_untouched();
}

TEST_F(Report_file, AFileSizeLimitKeepsTheOldFile) {
    Write_file(target_, old_contents);
    const auto limit_size = [] {
        const rlimit limit{64, 64};
        // SIGXFSZ ends a process by default. Ignored, it lets the write past 64 bytes return an
        // error that the save can report.
        return std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    };
    EXPECT_EQ(Save_in_child(limit_size, target_, new_report), Save_outcome::write_failed);
    Expect_untouched();
}

} // namespace
} // namespace velmora
