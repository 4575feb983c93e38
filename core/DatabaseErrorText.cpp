#include "core/DatabaseErrorText.h"

#include "core/Language.h"

namespace ovl {

namespace {

std::string BusyText() {
    static const char* const kTexts[kLanguageCount] = {
        "La base de donn\xE9"
        "es est occup\xE9"
        "e par un autre programme (le logiciel Ovalane, par exemple) et ne s'est pas "
        "lib\xE9r\xE9"
        "e \xE0 temps. R\xE9"
        "essayez dans un instant.",
        "The database is busy with another program (the Ovalane software, for instance) and "
        "was not free in time. Try again in a moment.",
        "Die Datenbank wird von einem anderen Programm benutzt (zum Beispiel von der "
        "Ovalane-Software) und wurde nicht rechtzeitig frei. Versuchen Sie es gleich noch einmal.",
        "La base de datos est\xE1 ocupada por otro programa (el software Ovalane, por "
        "ejemplo) y no se liber\xF3 a tiempo. Vuelva a intentarlo "
        "dentro de un momento.",
        "Il database \xE8 occupato da un altro programma (il software Ovalane, per esempio) e "
        "non si \xE8 liberato in tempo. Riprovi tra un "
        "momento.",
    };
    const int language = g_nLangOffset / 1000;
    return kTexts[language >= 0 && language < kLanguageCount ? language : kFrenchLanguage];
}

} // namespace

std::string DatabaseErrorText(const db::DbException& e) {
    if (!db::IsBusy(e))
        return e.Message();
    return BusyText() + "\n\n" + e.Message();
}

} // namespace ovl
