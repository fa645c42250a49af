#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <variant>

#include "services/cloud/record.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Services {

class DatabaseError : public std::runtime_error {
public:
    DatabaseError(int code, const std::string& message) : std::runtime_error(message), m_code(code) {}

    /// Whether the fault lies in what the file holds, rather than in getting at it.
    bool IsDamage() const;

private:
    int m_code;
};

/// An SQLite file. Every failure throws a `DatabaseError`, and closing it undoes an open transaction.
class Database {
public:
    using Cell = std::variant<std::monostate, std::int64_t, std::string_view>;

    class Row {
    public:
        explicit Row(sqlite3_stmt* statement) : m_statement(statement) {}

        bool IsNull(int column) const;
        std::int64_t Number(int column) const;
        std::string Text(int column) const;

    private:
        sqlite3_stmt* m_statement;
    };

    /// Makes the file if it is missing.
    explicit Database(const std::filesystem::path& file);

    /// Runs one statement, with a cell for each "?" in it.
    void Run(std::string_view sql, std::initializer_list<Cell> cells = {},
             const std::function<void(const Row&)>& eachRow = {});
    /// The first column of the last row; empty when there is none.
    std::string Lookup(std::string_view sql, std::initializer_list<Cell> cells = {});
    /// The format that the file declares; 0 for a new one.
    std::int64_t Version();
    void SetVersion(int version);
    /// Keeps closing from tidying the file, for one that must stay exactly as it was found.
    void LeaveAsFoundOnClose();

    // A table of records has the same columns on a device and in the cloud. `owner` says which dataset a row is in.

    void CreateRecordTable();
    std::vector<Record> ReadRecords(std::string_view owner);
    /// A record that is there already keeps its place in the order.
    void WriteRecord(std::string_view owner, const Record& record);
    void DeleteRecords(std::string_view owner);

private:
    void Check(int code) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_connection;
};

}  // namespace Services
