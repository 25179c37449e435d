#pragma once

#include <string>
#include <vector>

// Fills the word tables of a test database the way the word import would, and names the generic handles
// as the launch does. Call after the writable path and the database key are set.
namespace WordTables {

// Creates the table with the given columns (all text but the first) and inserts the rows.
void fill(const std::string& table, const std::vector<std::string>& columns,
          const std::vector<std::vector<std::string>>& rows);

// Names the eight word handles of the registry.
void nameHandles();

} // namespace WordTables
