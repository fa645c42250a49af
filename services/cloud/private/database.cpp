/*
 * Runs SQL on one SQLite connection: Run prepares, binds, steps and finalizes a statement, and the
 * lookups, version calls and record methods are built on it. Check turns failing result codes into
 * exceptions. The records of all owners share one table, told apart by owner and key and ordered
 * by place.
 */
#include "services/cloud/private/database.h"

#include <sqlite3.h>

#include "engine/base/format.h"

namespace Services {

bool DatabaseError::IsDamage() const {
    // A plain error is a table or a column that is not there.
    return m_code == SQLITE_CORRUPT || m_code == SQLITE_NOTADB || m_code == SQLITE_ERROR;
}

bool Database::Row::IsNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }

std::int64_t Database::Row::Number(int column) const { return sqlite3_column_int64(m_statement, column); }

std::string Database::Row::Text(int column) const {
    // Text is fetched before its size, because the fetch may convert the value and the size is
    // that of the result. NULL comes out as an empty string, so ReadRecords asks IsNull first
    // where the two differ.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return text ? std::string(text, sqlite3_column_bytes(m_statement, column)) : std::string();
}

Database::Database(const std::filesystem::path& file) : m_connection(nullptr, &sqlite3_close) {
    sqlite3* connection = nullptr;
    // An absolute path cannot be taken for one of SQLite's special names.
    const int code = sqlite3_open_v2(std::filesystem::absolute(file).c_str(), &connection,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a connection even when opening fails. Holding it before the check
    // gets it closed and lets Check read its message.
    m_connection.reset(connection);
    Check(code);
}

void Database::Check(int code) const {
    if (code != SQLITE_OK && code != SQLITE_DONE) throw DatabaseError(code, sqlite3_errmsg(m_connection.get()));
}

void Database::Run(std::string_view sql, std::initializer_list<Cell> cells,
                   const std::function<void(const Row&)>& eachRow) {
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(m_connection.get(), sql.data(), static_cast<int>(sql.size()), &statement, nullptr));
    // Finalizes on every way out, also when eachRow throws; sqlite3_close refuses a connection
    // that still has statements.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, &sqlite3_finalize);

    // SQLite counts parameters from 1. A monostate cell binds nothing, which leaves its parameter
    // NULL.
    int index = 0;
    for (const Cell& cell : cells) {
        ++index;
        if (const auto* number = std::get_if<std::int64_t>(&cell)) {
            Check(sqlite3_bind_int64(statement, index, *number));
        } else if (const auto* text = std::get_if<std::string_view>(&cell)) {
            // SQLITE_STATIC makes SQLite read the caller's text in place, so it must live until
            // Run returns. An empty view may hold a null pointer, which would bind NULL instead of
            // empty text.
            Check(sqlite3_bind_text64(statement, index, text->empty() ? "" : text->data(), text->size(), SQLITE_STATIC,
                                      SQLITE_UTF8));
        }
    }

    int code = SQLITE_OK;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        if (eachRow) eachRow(Row(statement));
    }
    Check(code);
}

std::string Database::Lookup(std::string_view sql, std::initializer_list<Cell> cells) {
    std::string text;
    Run(sql, cells, [&](const Row& row) { text = row.Text(0); });
    return text;
}

std::int64_t Database::Version() { return std::stoll(Lookup("PRAGMA user_version")); }

void Database::SetVersion(int version) { Run(Engine::Format("PRAGMA user_version = {0}", version)); }

void Database::LeaveAsFoundOnClose() {
    Check(sqlite3_db_config(m_connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr));
}

void Database::CreateRecordTable() {
    Run("CREATE TABLE IF NOT EXISTS records (place INTEGER PRIMARY KEY, owner TEXT, key TEXT, value TEXT,"
        " sync_count INTEGER, modified_at INTEGER, is_modified INTEGER, UNIQUE (owner, key))");
}

std::vector<Record> Database::ReadRecords(std::string_view owner) {
    std::vector<Record> records;
    Run("SELECT key, value, sync_count, modified_at, is_modified FROM records WHERE owner = ? ORDER BY place", {owner},
        [&](const Row& row) {
            Record& record = records.emplace_back(Record{.Key = row.Text(0), .SyncCount = row.Number(2)});
            if (!row.IsNull(1)) record.Value = row.Text(1);
            if (!row.IsNull(3)) record.LastModifiedDate = Engine::DateTime::FromTicks(row.Number(3));
            record.IsModified = row.Number(4) != 0;
        });
    return records;
}

void Database::WriteRecord(std::string_view owner, const Record& record) {
    // Updating on conflict keeps the row and its place; a REPLACE would delete it and insert it
    // anew at the end.
    Run("INSERT INTO records (owner, key, value, sync_count, modified_at, is_modified) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"
        " ON CONFLICT (owner, key) DO UPDATE SET value = ?3, sync_count = ?4, modified_at = ?5, is_modified = ?6",
        {owner, record.Key, record.Value ? Cell(*record.Value) : Cell(), record.SyncCount,
         record.LastModifiedDate ? Cell(record.LastModifiedDate->Ticks()) : Cell(), std::int64_t{record.IsModified}});
}

void Database::DeleteRecords(std::string_view owner) { Run("DELETE FROM records WHERE owner = ?", {owner}); }

}  // namespace Services
