#include "app/interface_language.h"

#include "platform/profile.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

const QString kCatalogueFolder = QStringLiteral(":/i18n");
const QString kCataloguePrefix = QStringLiteral("tollivar_");

// "ko-KR", "ko_KR.UTF-8" and "ko" all name Korean.
QString languageOf(const QString& name)
{
    return name.section(u'-', 0, 0).section(u'_', 0, 0).section(u'.', 0, 0).toLower();
}

std::unique_ptr<QTranslator> installed(const QString& file, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file, folder) || !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}

} // namespace

QString catalogueLanguage(const QString& setting, const QStringList& systemLanguages, const QStringList& catalogues)
{
    const QStringList wanted = setting.trimmed().isEmpty() ? systemLanguages : QStringList{setting.trimmed()};
    for (const QString& name : wanted) {
        const QString language = languageOf(name);
        if (language == u"en" || language == u"c" || language == u"posix")
            return {};
        if (catalogues.contains(language))
            return language;
    }
    return {};
}

QStringList builtInCatalogues()
{
    QStringList languages;
    const QStringList files = QDir(kCatalogueFolder).entryList({kCataloguePrefix + QStringLiteral("*.qm")}, QDir::Files);
    for (const QString& file : files)
        languages.append(file.mid(kCataloguePrefix.size()).chopped(3));
    return languages;
}

QString storedLanguage(const QString& profilePath)
{
    return Profile(profilePath).readString(kOptionSection, kLanguageKey).trimmed();
}

InterfaceTranslation::InterfaceTranslation(const QString& language)
{
    if (language.isEmpty())
        return;
    // The one installed last is asked first: the program's own, which most
    // texts are in.
    m_qt = installed(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    m_program = installed(kCataloguePrefix + language, kCatalogueFolder);
}

InterfaceTranslation::~InterfaceTranslation()
{
    for (QTranslator* translator : {m_qt.get(), m_program.get()})
        if (translator)
            QCoreApplication::removeTranslator(translator);
}
