/*
 * Returns the language manager's text for the given key.
 */
#include "flow/EconomyTexts.h"

#include "services/LanguageManager.h"

std::string EconomyText(std::string_view key) {
    return LanguageManager::I().Text(key);
}
