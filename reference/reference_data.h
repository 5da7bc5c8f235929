#pragma once
// The game's lists as read from the data files and the HTML folder, with
// their names, their locations in the profile and the loads that fill them.
// One for the whole program: every reference pane shows these same lists,
// each in its own order and through its own filter, so a second window
// reads no file again and holds no second copy of a record.
#include "reference/data_records.h"

#include <QObject>
#include <QString>
#include <memory>
#include <string>
#include <vector>

class DataLoader;
struct DataFileLoad;
class Profile;
class Prompts;
class ReferenceNames;

class ReferenceData : public QObject {
    Q_OBJECT
public:
    using Pages = std::vector<std::u16string>;

    ReferenceData(Profile& profile, Prompts& prompts, QObject* parent = nullptr);
    ~ReferenceData() override;

    // Reads the three locations and loads the lists, the first time only,
    // asking for each location still missing.
    void loadOnce();
    bool isStarted() const { return m_started; }

    // The data location choosers: a choice is stored and its list loaded again.
    void SelectItemDataFile();
    void SelectNpcDataFile();
    void SelectHtmlFolder();

    const ReferenceNames& names() const { return *m_names; }
    // Shared with every pane that shows them; a reload puts new ones in
    // their place and leaves these to whoever still holds them.
    std::shared_ptr<const RecordTable> table(DataKind kind) const;
    std::shared_ptr<const Pages> pages() const { return m_pages; }
    // The folder of the pages, ending with "/" once chosen.
    const QString& htmlFolder() const { return m_strHtmlFile; }
    bool isLoading() const;

Q_SIGNALS:
    // A list is about to be read again: a record on show may go.
    void loadStarted();
    void tableChanged(DataKind kind);
    void pagesChanged();
    // "Loading <file name>…" once a load takes more than a moment, empty
    // when it is over.
    void loadProgress(const QString& text);
    // Every data file asked for is in its list (or has been reported).
    void loadsFinished();

private:
    // Start a load (false when no file is set).
    bool LoadItemData();
    bool LoadNPCData();
    bool LoadHtmlFiles();
    void takeRecords(DataFileLoad&& load);

    Profile& m_profile;
    Prompts& m_prompts;
    ReferenceNames* m_names;
    DataLoader* m_loader;
    std::shared_ptr<const RecordTable> m_items;
    std::shared_ptr<const RecordTable> m_npcs;
    std::shared_ptr<const Pages> m_pages;
    QString m_strItemData;
    QString m_strNPCData;
    QString m_strHtmlFile;
    bool m_started = false;
};
