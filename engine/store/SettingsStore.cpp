#include "engine/store/SettingsStore.h"

#include "engine/log/Debug.h"
#include "engine/store/Prefs.h"

#include <sqlite3.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')),"
    " value"
    ") WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM settings";
// A damaged file can hold any number of bad rows; a few lines say enough.
constexpr int kMaxBadRowLines = 5;

/// A key as it appears in a log line: quoted and cut short.
std::string shown(std::string_view key) {
    constexpr std::size_t kShown = 48;
    if (key.size() <= kShown) return fmt::format("'{}'", key);
    return fmt::format("'{}...' ({} bytes)", key.substr(0, kShown), key.size());
}

std::string_view columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string_view();
}

bool sameValue(const auto& a, const auto& b) {
    if (a.index() != b.index()) return false;
    // Bitwise for floats so that -0.0 replaces 0.0 and a stored NaN is not rewritten forever.
    if (const float* f = std::get_if<float>(&a)) return std::bit_cast<std::uint32_t>(*f) ==
                                                          std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

/// `<file>.corrupt-<UTC time>`, with a counter when that name is taken.
std::filesystem::path asideName(const std::filesystem::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string base = file.string() + ".corrupt-" + stamp;
    std::filesystem::path aside = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec) || std::filesystem::exists(aside.string() + "-wal", ec); ++n)
        aside = base + "-" + std::to_string(n);
    return aside;
}

/// Moves the file and its WAL sidecars so that SQLite can still open the pair later.
bool moveAside(const std::filesystem::path& file, const std::filesystem::path& aside, std::string& problem) {
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        problem = ec.message();
        return false;
    }
    for (const char* sidecar : {"-wal", "-shm"}) {
        std::filesystem::path from = file.string() + sidecar;
        if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, aside.string() + sidecar, ec);
    }
    return true;
}

/// Whether a failed open says the file itself is bad (damaged, foreign, unreadable). A full disk,
/// an I/O error, a busy lock or a lack of memory says nothing about the file: moving it aside
/// then would lose a healthy store.
bool meansBadFile(int code, int systemErrno) {
    switch (code & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
    case SQLITE_PROTOCOL: return false;
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
        // The file cannot be opened or written as it is; unless the disk is to blame.
        return systemErrno != ENOSPC && systemErrno != EDQUOT && systemErrno != EIO;
    default: return true;
    }
}

} // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    std::string problem;
    switch (openUsable(problem)) {
    case OpenResult::Ok: return;
    case OpenResult::Unusable: recoverFromDamagedFile(problem); return;
    case OpenResult::Unavailable: runInMemory(problem); return;
    }
}

SettingsStore::OpenResult SettingsStore::openUsable(std::string& problem) {
    OpenResult result = openFile(problem, false);
    if (result != OpenResult::Unavailable) return result;
    // Reading a WAL file needs its shared-memory sidecar, which a full disk cannot grow. With an
    // exclusive lock SQLite keeps that index in the process's memory instead: the saved values
    // still load, and saves work again as soon as the disk has room.
    std::string exclusiveProblem;
    if (openFile(exclusiveProblem, true) != OpenResult::Ok) return result;
    Debug::logError(fmt::format("settings: could not open {} normally ({}); using it with an exclusive lock "
                                "this run",
                                file_.string(), problem));
    return OpenResult::Ok;
}

SettingsStore::~SettingsStore() {
    batches_ = 0;  // the clean-exit flush is never held back
    Save();
    closeFile();
    if (Prefs::installed() == this) Prefs::use(nullptr);
}

std::int32_t SettingsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return read(key, defaultValue);
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const { return read(key, defaultValue); }

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it != values_.end())
        if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

SettingsStore::Kind SettingsStore::kindOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return Kind::Missing;
    if (std::holds_alternative<std::int32_t>(it->second)) return Kind::Int;
    if (std::holds_alternative<float>(it->second)) return Kind::Float;
    return Kind::String;
}

template <class T>
T SettingsStore::read(std::string_view key, T defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : defaultValue;
}

void SettingsStore::SetInt(std::string_view key, std::int32_t value) { write(key, value); }

void SettingsStore::SetFloat(std::string_view key, float value) { write(key, value); }

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    if (value.size() > kMaxStringBytes) {
        Debug::logError(fmt::format("settings: value for key {} is {} bytes, over the limit of {}; old value kept",
                                    shown(key), value.size(), kMaxStringBytes));
        return;
    }
    write(key, std::string(value));
}

void SettingsStore::write(std::string_view key, Value value) {
    if (key.size() > kMaxKeyBytes) {
        Debug::logError(fmt::format("settings: key {} is over the limit of {} bytes; not stored", shown(key),
                                    kMaxKeyBytes));
        return;
    }
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (sameValue(it->second, value)) {
        return; // Rewriting an unchanged value would cost a transaction at the next Save().
    } else {
        it->second = std::move(value);
    }
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

SettingsStore::SaveBatch::SaveBatch(SettingsStore& store) : store_(store) { ++store_.batches_; }

SettingsStore::SaveBatch::~SaveBatch() {
    if (--store_.batches_ > 0 || !store_.saveAskedInBatch_) return;
    store_.saveAskedInBatch_ = false;
    store_.Save();
}

bool SettingsStore::Save() {
    if (dirty_.empty()) return true;
    if (batches_ > 0) {
        saveAskedInBatch_ = true;
        return true;
    }
    if (!db_ && retryOpen_) reopen();
    if (!db_) {
        if (retryOpen_) return false;  // still pending; the next Save() tries the file again
        dirty_.clear();
        return true;
    }
    std::string problem;
    // One key (a coin paid) is one statement, its own transaction: the explicit BEGIN and COMMIT
    // would cost two more statements. Making room in the log needs the write lock held across it.
    const bool alone = dirty_.size() == 1 && !walHeadroom_.wanted();
    bool ok = alone || step(begin_, problem);
    if (ok && !alone) walHeadroom_.make();
    for (auto key = dirty_.begin(); ok && key != dirty_.end(); ++key) {
        const Value& value = values_.find(*key)->second;
        sqlite3_bind_text(upsert_, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_text(upsert_, 2, "int", -1, SQLITE_STATIC);
            sqlite3_bind_int(upsert_, 3, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            // SQLite stores NaN as NULL; loading maps a NULL float back to NaN.
            sqlite3_bind_text(upsert_, 2, "float", -1, SQLITE_STATIC);
            sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
        } else {
            const auto& s = std::get<std::string>(value);
            sqlite3_bind_text(upsert_, 2, "string", -1, SQLITE_STATIC);
            sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        if (sqlite3_step(upsert_) != SQLITE_DONE) {
            problem = sqlite3_errmsg(db_);
            ok = false;
        }
        sqlite3_reset(upsert_);
    }
    sqlite3_clear_bindings(upsert_);
    if (ok && !alone) ok = step(commit_, problem);
    if (ok) {
        dirty_.clear();
        return true;
    }
    if (!sqlite3_get_autocommit(db_)) {
        std::string ignored;
        exec("ROLLBACK", ignored);
    }
    Debug::logError(fmt::format("settings: could not save {} changes to {} ({}); they stay pending", dirty_.size(),
                                file_.string(), problem));
    return false;
}

void SettingsStore::reopen() {
    std::string problem;
    const OpenResult result = openUsable(problem);
    if (result == OpenResult::Ok) {
        retryOpen_ = false;
        Debug::log(fmt::format("settings: {} is usable again; saving the {} pending changes", file_.string(),
                               dirty_.size()));
    } else if (result == OpenResult::Unusable) {
        // The file turned out to be damaged after all: it is moved aside like any damaged file.
        retryOpen_ = false;
        recoverFromDamagedFile(problem);
    }
}

SettingsStore::OpenResult SettingsStore::openFile(std::string& problem, bool exclusive) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(file_, ec) || std::filesystem::is_symlink(file_, ec);
    retryOpen_ = false;
    failCode_ = SQLITE_OK;
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    OpenResult result = OpenResult::Ok;
    if (rc != SQLITE_OK) {
        problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        result = OpenResult::Unusable;
    } else {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 1000);
        if (exclusive && !exec("PRAGMA locking_mode = EXCLUSIVE", problem)) result = OpenResult::Unusable;
        // Read and check before anything writes to the file, so a file found unusable is moved
        // aside exactly as it was.
        bool hasTable = false;
        if (result == OpenResult::Ok) result = findSettingsTable(hasTable, problem);
        if (result == OpenResult::Ok && hasTable) result = loadRows(problem);
        // WAL with synchronous=NORMAL: a commit is in the WAL file (the OS page cache) when Save()
        // returns, so a killed process loses nothing saved; only a power cut can drop the last
        // commits, and never corrupts the file. FULL would add an fsync to every Save().
        // The table's CHECK on `kind` is coded as a three-row temporary b-tree built for every
        // upsert (most of a small save's time); this connection only ever binds one of those three
        // literals, and loadRows refuses any other kind, so it skips the check.
        if (result == OpenResult::Ok && !(exec("PRAGMA journal_mode = WAL", problem) &&
                                          exec("PRAGMA synchronous = NORMAL", problem) && exec(kSchema, problem) &&
                                          exec("PRAGMA ignore_check_constraints = ON", problem)))
            result = OpenResult::Unusable;
    }
    const auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
    };
    if (result == OpenResult::Ok && !(prepare(kUpsert, &upsert_) && prepare("BEGIN IMMEDIATE", &begin_) &&
                                      prepare("COMMIT", &commit_))) {
        problem = sqlite3_errmsg(db_);
        result = OpenResult::Unusable;
    }
    if (result == OpenResult::Ok) {
        makeWalHeadroom();
        return result;
    }
    const int code = failCode_ != SQLITE_OK ? failCode_ : db_ ? sqlite3_extended_errcode(db_) : rc;
    const int systemErrno = db_ ? sqlite3_system_errno(db_) : 0;
    closeFile();
    if (!meansBadFile(code, systemErrno)) {
        problem += fmt::format(" [{}{}]", sqlite3_errstr(code),
                               systemErrno ? ", " + std::generic_category().message(systemErrno) : "");
        retryOpen_ = existed || code != SQLITE_CANTOPEN;
    }
    return existed && meansBadFile(code, systemErrno) ? OpenResult::Unusable : OpenResult::Unavailable;
}

SettingsStore::OpenResult SettingsStore::findSettingsTable(bool& found, std::string& problem) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'settings'", -1,
                                &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    found = rc == SQLITE_ROW;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) problem = sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? OpenResult::Ok : OpenResult::Unusable;
}

SettingsStore::OpenResult SettingsStore::loadRows(std::string& problem) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(db_);
        return OpenResult::Unusable;
    }
    int badRows = 0;
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        std::string_view key = columnText(select, 0);
        std::string_view kind = columnText(select, 1);
        const int type = sqlite3_column_type(select, 2);
        std::string_view why;
        if (dirty_.find(key) != dirty_.end()) {
            continue;  // opened late (after a failed open): what was set since wins over the file
        } else if (key.size() > kMaxKeyBytes) {
            why = "key too long";
        } else if (kind == "int" && type == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(select, 2);
            if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
                values_.insert_or_assign(std::string(key), static_cast<std::int32_t>(v));
            else
                why = "int out of range";
        } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            double v = sqlite3_column_double(select, 2);
            if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max())
                why = "float out of range";
            else
                values_.insert_or_assign(std::string(key), static_cast<float>(v));
        } else if (kind == "float" && type == SQLITE_NULL) {
            values_.insert_or_assign(std::string(key), std::numeric_limits<float>::quiet_NaN());
        } else if (kind == "string" && type == SQLITE_TEXT) {
            std::string_view text = columnText(select, 2);
            if (text.size() <= kMaxStringBytes)
                values_.insert_or_assign(std::string(key), std::string(text));
            else
                why = "string too long";
        } else {
            why = "value does not match its type";
        }
        if (!why.empty() && ++badRows <= kMaxBadRowLines)
            Debug::logError(fmt::format("settings: skipped key {} in {}: {}", shown(key), file_.string(), why));
    }
    if (badRows > kMaxBadRowLines)
        Debug::logError(fmt::format("settings: skipped {} unreadable keys in {} in all", badRows, file_.string()));
    if (rc != SQLITE_DONE) problem = sqlite3_errmsg(db_);
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return OpenResult::Unusable;

    // Reading every row does not visit free pages or check the b-tree structure; a damaged file
    // that reads today can fail a write tomorrow, so find out now while everything is in memory.
    sqlite3_stmt* check = nullptr;
    std::string verdict;
    const bool checked = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &check, nullptr) == SQLITE_OK &&
                         sqlite3_step(check) == SQLITE_ROW;
    verdict = checked ? std::string(columnText(check, 0)) : std::string(sqlite3_errmsg(db_));
    if (!checked) failCode_ = sqlite3_extended_errcode(db_);
    sqlite3_finalize(check);
    if (verdict == "ok") return OpenResult::Ok;
    problem = "integrity check: " + verdict;
    // A check that ran and found faults means damage; one that could not run says why itself.
    if (checked) failCode_ = SQLITE_CORRUPT;
    return OpenResult::Unusable;
}

void SettingsStore::makeWalHeadroom() {
    walHeadroom_.attach(db_);
    if (!walHeadroom_.wanted()) return;
    std::string problem;
    // An empty write transaction: it holds the log's write lock and commits nothing.
    if (step(begin_, problem)) {
        walHeadroom_.make();
        step(commit_, problem);
    }
}

void SettingsStore::closeFile() {
    walHeadroom_.detach();
    for (sqlite3_stmt** statement : {&upsert_, &begin_, &commit_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SettingsStore::recoverFromDamagedFile(const std::string& problem) {
    std::filesystem::path aside = asideName(file_);
    std::string moveProblem;
    if (!moveAside(file_, aside, moveProblem)) {
        runInMemory(fmt::format("{}; could not move it aside: {}", problem, moveProblem));
        return;
    }
    Debug::logError(fmt::format("settings: the settings file {} is damaged or unreadable ({}); moved it to {} "
                                "and started a fresh one",
                                file_.string(), problem, aside.string()));
    std::string freshProblem;
    if (openFile(freshProblem, false) != OpenResult::Ok) {
        runInMemory(freshProblem);
        return;
    }
    if (values_.empty()) return;
    for (const auto& entry : values_) dirty_.insert(entry.first);
    if (Save())
        Debug::log(fmt::format("settings: kept {} keys that could still be read from the damaged file",
                               values_.size()));
}

void SettingsStore::runInMemory(const std::string& why) {
    if (retryOpen_)
        Debug::logError(fmt::format("settings: cannot use the settings file {} ({}); the file is left as it is, "
                                    "settings are kept in memory and every save tries the file again",
                                    file_.string(), why));
    else
        Debug::logError(fmt::format("settings: cannot use the settings file {} ({}); settings are kept in memory "
                                    "only and will not be saved this run",
                                    file_.string(), why));
}

bool SettingsStore::exec(const char* sql, std::string& problem) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    problem = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
}

bool SettingsStore::step(sqlite3_stmt* statement, std::string& problem) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done) problem = sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    return done;
}

} // namespace engine
