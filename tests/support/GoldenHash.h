#pragma once
// Determinism references: the SHA-256 of a run's record (a scripted fight frame by frame, a demo's
// summary) compared with a committed hash under tests/golden/<area>/<name>.sha256, so a change that
// alters a run the same way on every run still shows as a reviewed diff. With
// BRAWLIX_UPDATE_GOLDEN=1 the hash is rewritten instead (say in the commit what changed the run).
#include <string>
#include <string_view>

namespace bx::test {

// The lowercase hex SHA-256 of the record.
std::string HashOf(std::string_view record);

// Adds a gtest failure naming both hashes when the record's hash is not the committed one.
void ExpectMatchesGoldenHash(std::string_view record, const std::string& area, const std::string& name);

}  // namespace bx::test
