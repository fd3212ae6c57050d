// Where the data folder resolves to, and that asking for a file path creates the folder.
#include "engine/log/Debug.h"
#include "engine/store/DataFolder.h"
#include "engine/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using engine::DataFolder;

/// Sets (or unsets, with nullopt) an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied into old_ before the change, because the memory getenv() returns may
    // be reused by setenv(). An empty string sets the variable to empty, which is a different case
    // from nullopt, where it is removed.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    // A variable that did not exist before is removed again, not left behind as empty.
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    // A copy would restore the variable a second time, at the end of its own scope.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Kept as a pointer, so the name must outlive the object; the tests pass string literals.
    const char* name_;
    std::optional<std::string> old_;
};

// The folder is static state shared by the whole process, so an override is cleared on both sides
// of a test.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override { DataFolder::reset(); }
    void TearDown() override { DataFolder::reset(); }
};

TEST_F(DataFolderTest, ResolvesFromOverrideThenXdgThenHome) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::optional<std::string> override;
        std::string expected;
    };
    const Case cases[] = {
        {"xdg set", "/x/data", "/home/p", std::nullopt, "/x/data/ragfall"},
        {"xdg unset", std::nullopt, "/home/p", std::nullopt, "/home/p/.local/share/ragfall"},
        {"xdg empty", "", "/home/p", std::nullopt, "/home/p/.local/share/ragfall"},
        {"xdg relative is ignored", "rel/data", "/home/p", std::nullopt, "/home/p/.local/share/ragfall"},
        {"override wins", "/x/data", "/home/p", "/srv/ragfall-test", "/srv/ragfall-test"},
        {"override is normalised", std::nullopt, "/home/p", "/srv/a/../b/", "/srv/b/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        // Drops the previous case's override once the variables are in place, so path() starts
        // from this case's values alone.
        DataFolder::reset();
        if (c.override) DataFolder::set(*c.override);
        // Paths compare element by element, so the trailing slash matters: "/srv/a/../b/" must
        // become "/srv/b/", and "/srv/b" would not be equal.
        EXPECT_EQ(DataFolder::path(), std::filesystem::path(c.expected));
    }
}

TEST_F(DataFolderTest, RelativeOverrideIsFixedAtTheTimeItIsSet) {
    DataFolder::set("some/data");
    EXPECT_EQ(DataFolder::path(), std::filesystem::current_path() / "some" / "data");
}

TEST_F(DataFolderTest, FilePathsCreateTheFolderAndItsParents) {
    storetest::TempDir dir;
    const auto folder = dir.path() / "a" / "b" / "ragfall";
    DataFolder::set(folder);
    // Setting the folder does not create it; the settingsFile() call on the next line does,
    // including the parents a and b.
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(DataFolder::settingsFile(), folder / "settings.sqlite");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(DataFolder::logFile(), folder / "ragfall.log");

    ScopedEnv xdg("XDG_DATA_HOME", dir.path().string() + "/xdg");
    // Without this the override from above would still win over XDG_DATA_HOME.
    DataFolder::reset();
    EXPECT_EQ(DataFolder::settingsFile(), dir.path() / "xdg" / "ragfall" / "settings.sqlite");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "xdg" / "ragfall"));
}

TEST_F(DataFolderTest, AFileInTheWayIsAnError) {
    storetest::TempDir dir;
    storetest::writeFile(dir / "taken", "x");
    // A regular file has this name, so no directory can be created there.
    DataFolder::set(dir / "taken");
    engine::LogCapture log;
    EXPECT_FALSE(DataFolder::ensure());
    // Must stop the test on a mismatch, because the next check reads element 0.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("cannot create " + (dir / "taken").string()), std::string::npos)
        << log.errors()[0];
}

} // namespace
