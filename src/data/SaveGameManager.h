#pragma once
// The keyed save file: one record per registered component, kept as a current file and the
// previous one as a backup in the data directory, XOR-encoded with the device key.
#include "data/ISaveData.h"
#include "data/SaveContainer.h"
#include "framework/Singleton.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvelkit {

// Entry name to component, in registration order.
class SaveGameDictionary {
public:
    void Set(std::string_view name, ISaveData* data);
    void Remove(const ISaveData* data);
    void Clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<std::pair<std::string, ISaveData*>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, ISaveData*>> entries_;
};

// Where a set was read from, and what was wrong with the files passed over.
struct SaveSetRead {
    enum class Source { None, Current, Backup };
    Source source = Source::None;
    SaveContainer container;     // empty when nothing valid was found
    std::string currentProblem;  // empty when the current file was fine or absent
    std::string backupProblem;
    bool currentExists = false;
    bool backupExists = false;
};

class SaveGameManager : public Singleton<SaveGameManager> {
public:
    static constexpr std::string_view MANDATORY_SAVE_NAME = "mwovjtpamcjaytifnhyqlbprths";
    static constexpr std::string_view OPTIONAL_SAVE_NAME = "nalgowuthvnapqyewngoapwvz";

    void RegisterMandatoryData(std::string_view name, ISaveData* data) { mMandatory.Set(name, data); }
    void RegisterOptionalData(std::string_view name, ISaveData* data) { mOptional.Set(name, data); }
    // Drops a component from both sets: a component that goes away must not be called later.
    void Unregister(const ISaveData* data);

    void Load(bool mandatory, bool optional);
    void Save(bool mandatory, bool optional);
    // Deletes both files of both sets and forgets the mandatory registrations.
    void DeleteAll();
    bool DeleteSave(std::string_view fileName);

    // The key the files are encoded with: the device identifier unless set (tests, tools).
    const std::string& DeviceKey();
    void SetDeviceKey(std::string key) { deviceKey_ = std::move(key); }

    // Writes data (the container text) encoded: to a temporary file flushed to disk first, then
    // the current file becomes the backup and the temporary the current file, so a cut-off save
    // leaves the previous files whole. A file that does not decode (damaged, or another device's)
    // is kept aside first, never replaced. False (logged) on failure.
    bool SaveToFile(std::string_view fileName, std::string data, bool hasBackup);
    // Reads and decodes the first of the current and backup files that holds a valid container.
    bool LoadFromFile(std::string_view fileName, std::string& data, bool hasBackup);

    // Reads one set as Load does, without touching the files or the components.
    static SaveSetRead ReadSet(std::string_view fileName, std::string_view key);
    // The same choice over given file contents (null: the file does not exist).
    static SaveSetRead DecodeSet(std::optional<std::string> current, std::optional<std::string> backup,
                                 std::string_view key);
    static std::string BackupName(std::string_view fileName) { return "_" + std::string(fileName); }

    const SaveGameDictionary& mandatory() const { return mMandatory; }

private:
    void LoadSet(const SaveGameDictionary& registry, std::string_view fileName);
    void SaveSet(const SaveGameDictionary& registry, std::string_view fileName);
    SaveSetRead ReadLogged(std::string_view fileName);

    SaveGameDictionary mMandatory;
    SaveGameDictionary mOptional;
    std::optional<std::string> deviceKey_;
    // Files known to hold a valid container since this run loaded or wrote them, so a save
    // need not read the current file back before moving it over the backup.
    std::vector<std::string> knownGood_;
    bool KnownGood(const std::string& name) const;
    void SetKnownGood(const std::string& name, bool good);
    // Whether the file holds a valid container (read and decoded unless known); else the problem.
    bool Readable(const std::string& name, std::string& problem);
    // Renames an unreadable file to a name of its own; false (logged) when that failed.
    bool KeepAside(const std::string& name, const std::string& problem);
};

}  // namespace Orvelkit
