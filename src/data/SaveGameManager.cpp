/*
 * Moves component records between the registered ISaveData objects and the encoded files. A save
 * collects each GetData into a SaveContainer, and SaveToFile encodes it and rotates temporary,
 * current and backup file; a load decodes the current file or else the backup, and LoadSet gives
 * each component its record. The list of known good names links the two directions: loading and
 * writing fill it, and saving consults it to decide whether an existing file must be decoded
 * before it is moved. Components have to be registered before Load, because only registered ones
 * receive data.
 */
#include "data/SaveGameManager.h"

#include "data/AsideFile.h"
#include "data/SimpleEncrypt.h"
#include "platform/device/DeviceInfo.h"
#include "platform/log/Log.h"
#include "platform/storage/DataDirectory.h"

#include <algorithm>

namespace Orvelkit {
namespace {

auto& dataLog = bx::log::Get("data");

// Decodes one stored file; null (with the reason) when it does not hold a container.
std::optional<SaveContainer> DecodeFile(std::string bytes, std::string_view key, std::string& problem) {
    // The encoding is a XOR, so the same call that encodes a save also decodes it. It works in
    // place, which is why bytes is taken by value.
    SimpleEncrypt(bytes, key);
    if (bytes.empty()) {
        problem = "the file is empty";
        return std::nullopt;
    }
    std::string why;
    auto container = SaveContainer::Parse(bytes, &why);
    if (!container) problem = "does not decode to a save container (" + why + ")";
    return container;
}

}  // namespace

void SaveGameDictionary::Set(std::string_view name, ISaveData* data) {
    // Registering a name again swaps the component but keeps its position, so the order of records
    // in the file does not change.
    for (auto& entry : entries_) {
        if (entry.first == name) {
            entry.second = data;
            return;
        }
    }
    entries_.emplace_back(std::string(name), data);
}

void SaveGameDictionary::Remove(const ISaveData* data) {
    // Matches by address and not by name, so a component registered under several names loses all
    // of those entries.
    std::erase_if(entries_, [data](const auto& entry) { return entry.second == data; });
}

void SaveGameManager::Unregister(const ISaveData* data) {
    mMandatory.Remove(data);
    mOptional.Remove(data);
}

const std::string& SaveGameManager::DeviceKey() {
    // Asked for once and then kept, unless SetDeviceKey came first; loading and saving must use
    // the same key or the files do not decode.
    if (!deviceKey_) deviceKey_ = bx::DeviceInfo::UniqueIdentifier();
    return *deviceKey_;
}

void SaveGameManager::Load(bool mandatory, bool optional) {
    if (mandatory) LoadSet(mMandatory, MANDATORY_SAVE_NAME);
    if (optional) LoadSet(mOptional, OPTIONAL_SAVE_NAME);
}

void SaveGameManager::Save(bool mandatory, bool optional) {
    if (mandatory) SaveSet(mMandatory, MANDATORY_SAVE_NAME);
    if (optional) SaveSet(mOptional, OPTIONAL_SAVE_NAME);
}

void SaveGameManager::DeleteAll() {
    DeleteSave(MANDATORY_SAVE_NAME);
    DeleteSave(OPTIONAL_SAVE_NAME);
    mMandatory.Clear();
}

bool SaveGameManager::DeleteSave(std::string_view fileName) {
    // The marks go with the files. One left behind would let Readable accept whatever later takes
    // the name without decoding it.
    SetKnownGood(std::string(fileName), false);
    SetKnownGood(BackupName(fileName), false);
    for (const std::string& name : {std::string(fileName), BackupName(fileName)}) {
        if (bx::DataDirectory::Exists(name)) bx::DataDirectory::DeleteFile(name);
    }
    return true;
}

void SaveGameManager::SaveSet(const SaveGameDictionary& registry, std::string_view fileName) {
    SaveContainer container;
    for (const auto& [name, component] : registry.entries()) {
        container.Set(name, component->GetData().dump(-1, ' ', false,
                                                      nlohmann::ordered_json::error_handler_t::replace));
    }
    if (container.empty()) return;  // nothing registered: the file is left as it is
    SaveToFile(fileName, container.ToJson(), true);
}

bool SaveGameManager::SaveToFile(std::string_view fileName, std::string data, bool hasBackup) {
    try {
        const std::string name(fileName);
        const std::string temporary = name + ".tmp";
        // Encodes this function's own copy, so the caller's text stays plain.
        SimpleEncrypt(data, DeviceKey());
        // The new file is whole on disk before anything that exists is moved.
        // The folder is synced once, by the last rename: it makes all three steps durable.
        if (!bx::DataDirectory::WriteFile(temporary, data, /*syncFolder=*/false)) {
            dataLog.error("{}: the save could not be written; the previous save files are unchanged", name);
            return false;
        }
        // Nothing that cannot be read is ever destroyed: an unreadable current file or backup
        // (damaged, or written with another device's key) is kept aside before anything would
        // be renamed over it.
        if (bx::DataDirectory::Exists(name)) {
            std::string problem;
            // A first save finds no current file and only does the final rename. On the second,
            // the current file becomes the backup and the temporary takes its place. When the
            // current file is unreadable it is set aside and the backup is left alone, since that
            // may be the last good copy.
            if (!Readable(name, problem)) {
                if (!KeepAside(name, problem)) return false;
            } else if (hasBackup) {
                const std::string backup = BackupName(name);
                std::string backupProblem;
                // The backup is decoded only when it exists and is not already known to be good.
                // If it is bad and cannot be set aside, the save stops here with the current file
                // still in place.
                if (bx::DataDirectory::Exists(backup) && !Readable(backup, backupProblem) &&
                    !KeepAside(backup, backupProblem)) {
                    return false;
                }
                bx::DataDirectory::RenameFile(name, backup, /*syncFolder=*/false);
                SetKnownGood(backup, true);
            }
        }
        if (!bx::DataDirectory::RenameFile(temporary, name)) {
            // The current file may already have been moved to the backup name, so nothing can be
            // assumed about this name any more.
            SetKnownGood(name, false);
            dataLog.error("{}: the new save could not be put in place", name);
            return false;
        }
        SetKnownGood(name, true);
        return true;
    } catch (const std::exception& e) {
        dataLog.error("{}: saving failed: {}", fileName, e.what());
        return false;
    }
}

SaveSetRead SaveGameManager::ReadSet(std::string_view fileName, std::string_view key) {
    const std::string name(fileName);
    const std::string backup = BackupName(name);
    std::optional<std::string> current, previous;
    bool currentUnreadable = false, backupUnreadable = false;
    // An existing file that cannot be read reaches DecodeSet as null, the same as an absent one.
    // The flags remember the difference, and the result is corrected afterwards so that the
    // failure is reported and not taken for a first run.
    if (bx::DataDirectory::Exists(name)) {
        current = bx::DataDirectory::ReadFile(name);
        currentUnreadable = !current;
    }
    if (bx::DataDirectory::Exists(backup)) {
        previous = bx::DataDirectory::ReadFile(backup);
        backupUnreadable = !previous;
    }
    SaveSetRead read = DecodeSet(std::move(current), std::move(previous), key);
    if (currentUnreadable) {
        read.currentExists = true;
        read.currentProblem = "cannot be read";
    }
    if (backupUnreadable) {
        read.backupExists = true;
        read.backupProblem = "cannot be read";
    }
    return read;
}

SaveSetRead SaveGameManager::DecodeSet(std::optional<std::string> current, std::optional<std::string> backup,
                                       std::string_view key) {
    SaveSetRead read;
    read.currentExists = current.has_value();
    read.backupExists = backup.has_value();
    if (current) {
        // The backup is decoded only when the current file is missing or invalid, so after a good
        // current file an empty backupProblem does not mean that the backup was checked.
        if (auto container = DecodeFile(std::move(*current), key, read.currentProblem)) {
            read.source = SaveSetRead::Source::Current;
            read.container = std::move(*container);
            return read;
        }
    }
    if (backup) {
        if (auto container = DecodeFile(std::move(*backup), key, read.backupProblem)) {
            read.source = SaveSetRead::Source::Backup;
            read.container = std::move(*container);
        }
    }
    return read;
}

SaveSetRead SaveGameManager::ReadLogged(std::string_view fileName) {
    SaveSetRead read;
    try {
        read = ReadSet(fileName, DeviceKey());
    } catch (const std::exception& e) {
        dataLog.error("{}: loading failed: {}", fileName, e.what());
        // A fresh result has no source and no records, so LoadSet sends every component to its
        // defaults.
        return SaveSetRead{};
    }
    const std::string dir = bx::DataDirectory::Path().string();
    if (!read.currentProblem.empty()) {
        dataLog.error("{}/{}: {}; {}", dir, fileName, read.currentProblem,
                      read.source == SaveSetRead::Source::Backup ? "the backup is loaded instead"
                                                                 : "trying the backup");
    }
    if (!read.backupProblem.empty()) {
        dataLog.error("{}/{}: {}", dir, BackupName(fileName), read.backupProblem);
    }
    // Both files absent is an ordinary first start and is not logged; only files that exist but
    // give no container are.
    if (read.source == SaveSetRead::Source::None && (read.currentExists || read.backupExists)) {
        dataLog.error("{}/{}: no readable save; every record starts from its defaults", dir, fileName);
    }
    return read;
}

bool SaveGameManager::LoadFromFile(std::string_view fileName, std::string& data, bool /*hasBackup*/) {
    SaveSetRead read = ReadLogged(fileName);
    if (read.source == SaveSetRead::Source::None) return false;
    // The caller gets the container written out again, not the file's own bytes; on failure data
    // is left untouched.
    data = read.container.ToJson();
    return true;
}

bool SaveGameManager::Readable(const std::string& name, std::string& problem) {
    // A known good name skips both the read and the decoding, so every change to a file under such
    // a name has to go through SetKnownGood.
    if (KnownGood(name)) return true;
    std::optional<std::string> bytes = bx::DataDirectory::ReadFile(name);
    if (!bytes) {
        problem = "cannot be read";
        return false;
    }
    const bool good = DecodeFile(std::move(*bytes), DeviceKey(), problem).has_value();
    SetKnownGood(name, good);
    return good;
}

bool SaveGameManager::KeepAside(const std::string& name, const std::string& problem) {
    const std::string aside = AsideFileName(name);
    // The file is about to leave this name, so the mark is dropped whether or not the rename
    // works.
    SetKnownGood(name, false);
    if (!bx::DataDirectory::RenameFile(name, aside)) {
        dataLog.error(
            "{}: {}, and it could not be kept aside as {}; the save is not written so "
            "that it is not lost",
            name, problem, aside);
        return false;
    }
    dataLog.warn("{}: {}; kept aside as {}", name, problem, (bx::DataDirectory::Path() / aside).string());
    return true;
}

bool SaveGameManager::KnownGood(const std::string& name) const {
    return std::find(knownGood_.begin(), knownGood_.end(), name) != knownGood_.end();
}

void SaveGameManager::SetKnownGood(const std::string& name, bool good) {
    // Erasing first keeps each name in the list at most once, however often it is marked.
    std::erase(knownGood_, name);
    if (good) knownGood_.push_back(name);
}

void SaveGameManager::LoadSet(const SaveGameDictionary& registry, std::string_view fileName) {
    const SaveSetRead read = ReadLogged(fileName);
    // Only the file that was actually decoded is marked. After a load from the backup the current
    // file stays unmarked, so the next save decodes it, finds it bad and sets it aside before
    // writing.
    SetKnownGood(std::string(fileName), read.source == SaveSetRead::Source::Current);
    SetKnownGood(BackupName(fileName), read.source == SaveSetRead::Source::Backup);
    for (const auto& [name, component] : registry.entries()) {
        const std::string* value = read.container.Find(name);
        // A component with no record is still called, with an empty view, so that it resets to its
        // defaults. The view points into read and is valid only during the call.
        component->SetData(value ? std::string_view(*value) : std::string_view());
    }
}

}  // namespace Orvelkit
