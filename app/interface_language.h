#pragma once
// The language of the menus, dialogs and messages. The profile's
// [OPTION] Language names it ("en", "ko"); empty, the system's locale
// decides. English is the program's own text; any other language comes from
// a catalogue built into the program, and Qt's own catalogue for the same
// language (its standard buttons and dialogs) is loaded beside it when the
// system has one. Chosen once, at start: a change shows at the next start.
#include <QString>
#include <QStringList>

#include <memory>

class QTranslator;

inline const QString kLanguageKey = QStringLiteral("Language");

// The catalogue to load, "" for English. `setting` is the stored value;
// when it is empty, `systemLanguages` ("ko-KR", "en-US", "C", as
// QLocale::uiLanguages gives them) are tried in the user's order. English
// or the C locale ends the search: a second language in the list is never
// preferred to the first.
QString catalogueLanguage(const QString& setting, const QStringList& systemLanguages, const QStringList& catalogues);

// The languages the program carries a catalogue for.
QStringList builtInCatalogues();

// The stored setting, read on its own, with no message: a profile that
// cannot be read is reported later, once, in the language chosen.
QString storedLanguage(const QString& profilePath);

// The catalogues of one language, installed for as long as it lives.
class InterfaceTranslation {
public:
    // Nothing is installed for "" (English). A catalogue that does not load
    // leaves English for what it would have translated.
    explicit InterfaceTranslation(const QString& language);
    ~InterfaceTranslation();
    InterfaceTranslation(const InterfaceTranslation&) = delete;
    InterfaceTranslation& operator=(const InterfaceTranslation&) = delete;

    bool programCatalogueLoaded() const { return m_program != nullptr; }
    bool qtCatalogueLoaded() const { return m_qt != nullptr; }

private:
    std::unique_ptr<QTranslator> m_program;
    std::unique_ptr<QTranslator> m_qt;
};
