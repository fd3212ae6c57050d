#pragma once
// The persistent key/value store behind every piece of saved game state. Values (32-bit int,
// 32-bit float or string) are loaded into memory once at open; Set* changes memory at once and
// Save() writes every pending change to the SQLite file in one transaction. Main thread only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "engine/store/WalHeadroom.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
public:
    /// What a key holds: nothing, or a value of one of the three types.
    enum class Kind { Missing, Int, Float, String };

    /// Longest key accepted by Set*, in bytes; longer keys are refused with an error line.
    static constexpr std::size_t kMaxKeyBytes = 256;
    /// Longest string value accepted by SetString, in bytes.
    static constexpr std::size_t kMaxStringBytes = 1 << 20;

    /// A store that lives in memory only: Save() has nothing to write (tests, tools).
    SettingsStore();
    /// Opens or creates the SQLite file (WAL journal, synchronous=NORMAL: a killed process loses
    /// nothing it saved). A damaged or unreadable file is moved aside as
    /// `<file>.corrupt-<UTC time>`, whatever could still be read is kept, and a fresh file is
    /// started. A full disk or an I/O error never moves the file: the store keeps it, runs in
    /// memory and tries the file again at every Save(). When no file can be used at all the
    /// store runs in memory and says so in the log.
    explicit SettingsStore(std::filesystem::path file);
    /// Saves pending changes (the clean-exit flush) and uninstalls itself from Prefs.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// The stored value, or `defaultValue` when the key is missing or holds another type.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    /// Whether the key holds a value of any type.
    bool HasKey(std::string_view key) const;
    /// The type of the key's value (Missing when it has none), so typed readers can tell a value
    /// of another type from a missing one.
    Kind kindOf(std::string_view key) const;

    /// Replaces the key's value (and type) in memory; durable at the next Save().
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    /// Writes all pending changes in one transaction. On failure nothing of this batch is
    /// written, the changes stay pending for the next Save(), and false is returned. While a
    /// SaveBatch holds the store, the save is only noted (true) and made when the batch ends.
    bool Save();

    /// Gathers the saves asked for while it lives into one transaction, made when the outermost
    /// batch ends (on any exit from its scope): for code that saves several keys in one go, like
    /// the end of an attempt. Keys saved inside become durable together at that point, not one by
    /// one, so keep a batch to one synchronous stretch of code. The store must outlive it.
    class SaveBatch {
    public:
        explicit SaveBatch(SettingsStore& store);
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

    private:
        SettingsStore& store_;
    };

    /// The file the store was opened with; empty for a store made in memory.
    const std::filesystem::path& file() const { return file_; }
    /// Whether Save() writes to a file.
    bool persistent() const { return db_ != nullptr; }
    /// Keys changed since the last successful Save().
    std::size_t pendingCount() const { return dirty_.size(); }

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    enum class OpenResult { Ok, Unusable, Unavailable };

    template <class T>
    T read(std::string_view key, T defaultValue) const;
    void write(std::string_view key, Value value);
    OpenResult openUsable(std::string& problem);
    OpenResult openFile(std::string& problem, bool exclusive);
    void reopen();
    OpenResult findSettingsTable(bool& found, std::string& problem);
    OpenResult loadRows(std::string& problem);
    void makeWalHeadroom();
    void closeFile();
    void recoverFromDamagedFile(const std::string& problem);
    void runInMemory(const std::string& why);
    bool exec(const char* sql, std::string& problem);
    bool step(sqlite3_stmt* statement, std::string& problem);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    // Prepared once per connection: a save runs them all, and parsing them again each time costs
    // more than the upsert itself.
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    WalHeadroom walHeadroom_;
    /// The file is there but could not be used for a reason that may pass (full disk, I/O).
    bool retryOpen_ = false;
    /// SQLite's code for the last failed open when the connection's own code does not say it.
    int failCode_ = 0;
    /// SaveBatch objects alive, and whether a Save() was asked for under them.
    int batches_ = 0;
    bool saveAskedInBatch_ = false;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
    std::unordered_set<std::string, KeyHash, std::equal_to<>> dirty_;
};

} // namespace engine
