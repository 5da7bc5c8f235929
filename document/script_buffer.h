#pragma once
// The script's text apart from any view of it: Qt's text document with the
// plain-text layout, and what follows every change of it (the colours laid
// over it, the comment and bracket indexes, the copy that searches read,
// the script's structure and its check), and the two long jobs that change
// it by parts between events, a large load and a large Replace All. It has no widget: views show it and turn
// keys and mouse into edits on it, any number of them at once.
#include "document/block_comment_index.h"
#include "document/bracket_index.h"
#include "document/replace_all_job.h"
#include "document/script_check.h"
#include "document/script_structure.h"
#include "platform/control_text.h"
#include "platform/document_framework.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QThreadPool>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class ColourLayer;
class LineChangeTracker;
class QTextDocument;
class SearchTextCache;
struct LineChange;

// A text as the buffer holds it (qtext::toControlText), with the lines it
// makes (qtext::lineCount): the loader has read the whole text once already
// and counted them, which a large text need not be read again for.
struct LoadedText {
    QString text;
    qsizetype lines = 1;
};

class ScriptBuffer : public QObject, public DocumentText {
    Q_OBJECT
public:
    static constexpr int kTextLimit = qtext::kTextLimit;

    explicit ScriptBuffer(QObject* parent = nullptr);
    ~ScriptBuffer() override;

    // The engine under the text, for the views that draw it and edit it.
    QTextDocument* textDocument() const { return m_text; }

    // ---- text access (document/buffer_text.cpp) ----
    // Positions are those of the text as held, where a line break is one
    // position; lines count from 0.
    int lineCount() const;
    int textLength() const;
    int lineStart(int line) const; // -1 for a line that is not there
    int lineOf(int position) const; // past the end: the last line
    std::u16string lineText(int line) const; // without its break; empty past the end
    // [start, end), clamped to the text, each line break as a CR.
    std::u16string textRange(int start, int end) const;
    // The whole text with CR LF between lines, as it is saved, handed out
    // piece by piece so that a large text is written without a second copy
    // of it; stops early when `sink` returns false. A text still coming in
    // by parts is taken in whole first.
    bool windowTextChunks(const std::function<bool(std::u16string_view)>& sink);
    // Whether taking out `removed` positions and putting in `inserted`
    // would take the text past its limit.
    bool wouldPassLimit(qint64 removed, qint64 inserted) const;

    // ---- the modified flag, the document's ----
    bool isModified() const override;
    void setModified(bool modified) override;
    int revision() const override;

    // ---- what follows the text ----
    bool startsInComment(int line) const { return m_commentIndex.startsInComment(line); }
    const BracketIndex& brackets() const { return m_bracketIndex; }
    ColourLayer& colours() const { return *m_layer; }
    // The whole text as searched: a text still going in is taken in first.
    SearchTextCache& searchText()
    {
        completeLoad();
        return *m_searchText;
    }
    // While set, changes are not followed line by line: for an edit known
    // to change no text (an input-method composition still going on).
    void setTrackingSuspended(bool suspended);

    // ---- the script's structure and its check (document/buffer_structure.cpp) ----
    // Both follow every edit, and structureChanged tells what they read
    // again. A large text is read beside the window while it goes in by
    // parts, and so is the text a Replace All by parts leaves; until that
    // reading is in, both are the empty text's.
    const ScriptStructure& structure() const { return m_structure; }
    const ScriptCheck& check() const { return m_check; }
    bool isReadingStructure() const { return m_structureReading.has_value(); }
    // The game's names the check tells unknown ones by; none until given.
    void setCheckNames(GameNameSets names);

    // ---- the load by parts (document/buffer_load.cpp) ----
    // Replaces the whole text, as a step Undo cannot take back: CR LF, CR
    // and LF are line breaks alike, every colour is the default. A large
    // text comes in parts between events; until the last part is in, the
    // buffer is loading. What is in can be edited meanwhile: the parts go
    // in at the end, after the edits, and never into the undo history, so
    // an Undo takes back edits only. `keepPlaces`: the
    // views keep their caret's line and column and their top line (the same
    // file read again).
    void setLoadedText(LoadedText loaded, bool keepPlaces = false);
    // Whether a text is still going in by parts: a load's, or a large
    // Replace All's changes (isReplacing: its text cannot be edited until
    // it is all in). Whatever reads the whole text takes the rest in first
    // (completeLoad): the window text, the search text, and so whoever
    // saves, searches or goes past what is in.
    bool isLoading() const { return m_loadTimer.isActive(); }
    bool isReplacing() const { return m_pendingReplace.has_value(); }
    void completeLoad();
    // While a loaded text goes in, Qt marks the text modified for a moment
    // (an edit without an undo history always does); the flag is put back
    // at once, and whoever shows it looks past that. Later parts leave it
    // as it is.
    bool isTakingLoadedText() const { return m_takingLoadedText; }
    // A step of the parts lasts a few ms, and takes at most this much: a
    // load's units, a Replace All's changes. Tests bound them, so that a
    // job has as many steps on a fast machine as on a slow one.
    struct StepSize {
        qsizetype loadUnits = std::numeric_limits<qsizetype>::max();
        std::size_t replaceChanges = std::numeric_limits<std::size_t>::max();
    };
    void setStepSize(const StepSize& size) { m_stepSize = size; }

    // ---- Replace All (document/replace_all_job.cpp) ----
    // Changes that go in by parts: as many a step as 35 ms takes. The paint
    // and the events between two steps cost a few ms each time; steps
    // longer than the load's keep that near a tenth of the whole, and still
    // well short of 50 ms without an event.
    static constexpr qint64 kReplaceStepMs = 35;
    // Puts the changes in as one undo step. Few go in at once, and true is
    // returned; many go in by parts between events, from a first part made
    // before `firstStep` expires, and `replaced` tells when the last is in.
    bool replaceAll(ReplaceAllChanges changes, QDeadlineTimer firstStep);

Q_SIGNALS:
    // The text's own notices, as Qt's text document gives them.
    void modificationChanged(bool modified);
    void contentsChanged();
    // One change in lines, once the buffer's own tables have followed it.
    void linesChanged(const LineChange& change);

    // A load: the whole text is about to be replaced, then its first part
    // (all of it, for a small text) is in, counted in `lines` when whole.
    void textReplacing(bool keepPlaces);
    void textReplaced(qsizetype lines);
    // The rest of a text goes in by parts (after textReplaced, for a load),
    // then another part of a load is in, from `firstNewLine` on; how much of
    // a load or of a Replace All is in; then that the parts ended, whole or
    // given up for another text.
    void partsStarted();
    void partsComing(); // before a step of a load's parts goes in
    void partsAdded(int firstNewLine);
    void loadProgress(int percent);
    void replaceProgress(int percent);
    void partsEnded(bool whole);
    // A Replace All by parts is all in: `count` occurrences, the caret's
    // place after the last one.
    void replaced(std::size_t count, int caret);

    // The structure and the check followed a change, or a new text's reading
    // is in (all its lines, from line 0).
    void structureChanged(const ScriptStructure::Change& change);
    // The check was made again over the whole text, for new names.
    void checkChanged();

private:
    void followChange(const LineChange& change);
    void rebuildLineIndexes(std::u16string_view text);
    // Colouring a line asks for the same line several times in a row, by
    // its number and by positions in it, and finding a block walks a tree
    // as deep as the text is long: the last one found is kept until the
    // text changes.
    QTextBlock blockOf(int line) const;
    void keepLookup(const QTextBlock& block) const;

    // The structure and the check (document/buffer_structure.cpp).
    struct StructureReading; // what a reading beside the window brings
    std::optional<ScriptStructure::Change> followStructure(const LineChange& change);
    // Until the text is read again, the structure is the empty text's and
    // edits wait for that reading: for a long job that changes most of it.
    void setStructureAside();
    void dropStructure();
    void readStructureAtOnce(std::u16string_view text);
    void readStructure(const QString& text); // beside the window
    void takeStructure(std::uint64_t id, std::shared_ptr<StructureReading> result);
    void installStructure(StructureReading& result);
    void announceWholeStructure(int oldLineCount);

    // The parts of a large loaded text still to come (document/buffer_load.cpp).
    void loadNextParts();
    void appendLoadPart(qsizetype end);
    void endLoad(bool whole);

    // A Replace All's changes still to go in, on the load's timer
    // (document/replace_all_job.cpp).
    struct PendingReplace {
        ReplaceAllChanges job;
        std::size_t next = 0; // the first change not yet in
        qint64 shift = 0;     // where the old text's positions are now
        std::optional<QTextCharFormat> format;
        QMetaObject::Connection markedUnmodified;
    };
    // At least one change, then more until `until` or `most` in all.
    void applyReplaceChanges(PendingReplace& job, QDeadlineTimer until, std::size_t most);
    void replaceNextParts();
    void showReplaceProgress();
    void completeReplace();
    void endReplace(bool whole);

    QTextDocument* m_text;
    LineChangeTracker* m_tracker;
    ColourLayer* m_layer;
    std::unique_ptr<SearchTextCache> m_searchText;
    // What the lines above a line hold, for colouring and the typing aids,
    // kept per line so that no question about them reads them.
    BlockCommentIndex m_commentIndex;
    BracketIndex m_bracketIndex;
    bool m_editLeavesLineIndexes = false; // set by Replace All when it can know
    // The flag as the text last announced it (modificationChanged).
    bool m_announcedModified = false;

    struct Lookup {
        bool valid = false;
        int line = 0;
        int start = 0; // the block's positions, its break included
        int end = 0;
        QTextBlock block;
    };
    mutable Lookup m_lookup;

    QString m_loadText; // the text held, whole; the document has [0, m_loadedUpTo)
    qsizetype m_loadedUpTo = 0;
    bool m_takingLoadedText = false;
    QTimer m_loadTimer; // the parts of a load, or of a Replace All
    StepSize m_stepSize;
    std::optional<PendingReplace> m_pendingReplace;

    ScriptStructure m_structure;
    ScriptCheck m_check;
    std::shared_ptr<const GameNameSets> m_checkNames;
    // A large text's structure being read beside the window. The edits made
    // since it was read from, as one span of lines: its first line, how many
    // lines it had in that text, how many it has now.
    struct LineSpan {
        int first = 0;
        int oldCount = 0;
        int newCount = 0;
    };
    struct Reading {
        std::uint64_t id = 0;
        std::shared_ptr<const GameNameSets> names; // those it checks with
        std::optional<LineSpan> editedSince;
        std::shared_ptr<StructureReading> arrived; // before the text was all in
    };
    std::optional<Reading> m_structureReading;
    std::uint64_t m_lastReading = 0;
    QThreadPool m_structurePool; // last: its work ends before the rest goes
};
