#pragma once
// The script editing pane: a view of a script buffer. View and editing
// control are one widget; the view routes events to the pieces that know
// what to do with them, and turns keys and mouse into edits on the buffer.
#include "platform/colour_runs.h"
#include "editor/colorizer.h"
#include "editor/colour_target.h"
#include "editor/editor_zoom.h"
#include "editor/find_dialog.h"
#include "editor/game_names.h"
#include "platform/command_target.h"
#include "platform/control_text.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTextBlock>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CompletionPopup;
class CommandRouter;
class LineNumberArea;
class Profile;
class Prompts;
class QMenu;
class ScriptBuffer;
struct LineChange;

// Where the reader was: the caret's line and column, the line at the top.
struct PanePlace {
    int caretLine = 0;
    int caretColumn = 0;
    int topLine = 0;
};

class CRichEditorView : public QPlainTextEdit, public ColourTarget, public CommandTarget {
    Q_OBJECT
    friend class LineNumberArea; // paints from the view's block geometry
public:
    static constexpr int kTextLimit = qtext::kTextLimit;

    // Shows `buffer`, which outlives the view; other views may show it too.
    CRichEditorView(ScriptBuffer& buffer, Profile& profile, Prompts& prompts, QWidget* parent = nullptr);
    ~CRichEditorView() override;

    ScriptBuffer& buffer() const { return m_buffer; }

    // The frame's commands: their shortcuts must reach the frame, and the
    // context menu runs them.
    void setCommandRouter(CommandRouter* router);

    // The Config menu's Colorize switch. The command also stores it in the
    // profile; this sets it for this view only.
    void setColorizing(bool on); // off: the text is black on white again

    // The game's names that the colouring looks for. They stay where they
    // are kept (the reference pane's model); recolourScreen() when they change.
    void setNameSets(const WordSet& itemNames, const WordSet& npcNames, const WordSet& htmlNames);
    // The lines on screen are coloured again at the next tick.
    void recolourScreen(); // editor/game_names_view.cpp
    // Colours the caret's line now, when colouring is on.
    void colorizeCaretLine();
    // A name from the reference pane: put at the caret as one undo step,
    // its line coloured, and the keyboard back in the script.
    void insertReferenceName(const QString& text);

    // The buffer's text in its positions, where a line break is one
    // position. Line -1 is the line of the selection start.
    std::u16string GetLineText(int line) const override;
    int LineIndex(int line) const override;
    std::u16string GetTextRange(int start, int end) const; // start -1: the selection
    int LineFromChar(int position) const; // -1: the selection start
    int FirstVisibleLine() const;
    int LastVisibleLine() const;
    int lineCount() const;
    int textLength() const;

    // Replaces the selection (or inserts at the caret) as one undo step.
    // Refuses, with a beep, what would take the text past its limit.
    bool ReplaceSel(const QString& text);

    // Whether the buffer's text is still going in by parts (a large load or
    // Replace All): the view is read-only meanwhile (editor/parts_view.cpp),
    // its first screen shown and coloured at once.
    bool isLoading() const;
    // The place is kept across a reload of the same file (editor/pane_place.cpp).
    PanePlace place() const;
    void setPlace(const PanePlace& place); // as near as the text allows

    // Colouring.
    bool IsInBlockComment(int line) const override;
    void SetRangeColor(Colour foreground, std::optional<Colour> background, int start, int end) override;
    void SetRangeColors(int start, const ColourRuns& runs) override;
    int ColouringCentre(int line) const override; // the caret's column on its line
    ColourPair colourAt(int position) const;
    void OnTimer();

    // Status bar pane: "Line %d, Col %d" or "Selecting...".
    QString StatusPaneText() const;

    QMenu* createContextMenu(); // owned by the caller

    QTimer& colorizeTimer() { return m_colorizeTimer; }
    // Colours the lines on screen once the view has stood still this long
    // after a scroll (editor/settle_colouring.cpp); its timeout is the sign
    // that it looked.
    QTimer& settleTimer() { return m_settleTimer; }

    // ---- the game's names (editor/game_names_view.cpp) ----
    // Where the names come from; null (the default) knows none.
    void setGameNames(GameNames* names);
    // The popup that completes names as they are typed (editor/completion_popup.*).
    CompletionPopup& nameCompletion() { return *m_completion; }
    bool isMarkingUnknownNames() const { return m_colorizer.IsMarkingUnknownNames(); }
    bool markedAt(int position) const; // under a wavy underline
    // "Unknown name: @x" while the caret is in a marked name; empty otherwise.
    QString unknownNameMessage() const;
    // Shows the record of the name at `position` (-1: the caret) in the
    // reference pane; beeps and says so when there is none.
    bool goToNameRecord(int position = -1);
    // The tooltip over the character at `position`: a name's record, or empty.
    QString nameTipAt(int position) const;
    void SetLineMarks(int lineStart, const LineMarks& marks) override;
    // ---- end of the game's names ----
    // The caret's line and the bracket beside the caret are marked; off
    // only to compare what the marks cost.
    void showCaretMarks(bool on);

Q_SIGNALS:
    // A passing note for the status bar (a search without a hit, a Replace
    // All, a name without a record).
    void statusMessage(const QString& text);
    // Files dropped on the script: the first local one, to open as a script.
    void fileDropped(const QString& path);

public:
    // ---- find, replace and font ----
    // Search (editor/find_replace_view.cpp): the dialog's state outlives it
    // and drives F3 and Shift+F3.
    FindReplaceDialog* findDialog() const { return m_pFindDlg; } // the open one, or null
    // What F3 and Shift+F3 look for, as a search of the dialog leaves it.
    void setSearch(const QString& findWhat, bool matchCase);

    void ShowFindReplaceDialog(bool findOnly);
    void SetFindTextFromSelection();
    // Selects the hit and returns true, or changes nothing and returns false.
    bool FindText(const QString& pattern, bool matchCase, bool searchDown);
    // One notification of the dialog; -1 when no dialog is recorded.
    int OnFindReplace(unsigned flags, const QString& findWhat, const QString& replaceWith);
    // Replaces every find text by the replacement from the start of the text as
    // one undo step, the caret after the last replacement; refuses, with a
    // beep, a result past the text limit. Many changes go in by parts
    // between events, the view read-only meanwhile (buffer().isReplacing()).
    void ReplaceAll();

    // Font (editor/editor_font.cpp): profile section "Font", applied at
    // every initial update (of each document that comes in) and by the Font
    // command.
    void OnInitialUpdate();
    void ApplyFont(const QString& face, int charset, int heightTwips, int pitchAndFamily);
    void OnConfigFont();
    // The session's zoom (editor/editor_zoom.cpp), in whole points.
    void zoomText(int delta);
    void resetZoom();

    // Asks for a line number and puts the caret at that line's start
    // (editor/go_to_line.cpp).
    void GoToLine();

    // The gutter with the line numbers (editor/line_number_area.*); the
    // command also stores the choice.
    bool lineNumbersShown() const;
    void setLineNumbersShown(bool shown);

    // ---- end of find, replace and font ----

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool viewportEvent(QEvent* e) override;

    // A key event is handled in two phases, key-down first, then the
    // character it carries (editor/key_handling.cpp). OnKeyDown returns true
    // when it consumed the key.
    virtual bool OnKeyDown(QKeyEvent* e);
    virtual void OnChar(QKeyEvent* e);

    // ---- typing aids (editor/typing_aids_view.cpp) ----
    // An aid that edits puts its change and the key's own insertion into one
    // undo step; the aids given the event type the key themselves then, and
    // a later DefaultKeyPress for it does nothing.
    bool IndentSelectedLines(bool outdent);
    bool AutoIndentNewLine(QKeyEvent* e);
    void IndentOpeningBrace(QKeyEvent* e);
    void OutdentClosingBracket(QKeyEvent* e, char16_t ch);
    void AlignColonLine(QKeyEvent* e);
    bool SmartHome(Qt::KeyboardModifiers modifiers);
    bool GoToMatchingBracket();
    // The line above that of position from (-1: the selection start) holding
    // an unmatched open; -1 when none.
    int FindOpeningLine(char16_t close, char16_t open, int from = -1) const;
    // FindOpeningLine by line number, as the aids' logic asks it.
    std::function<int(int line, char16_t close, char16_t open)> openingLineFinder() const;
    // The last character of the line's code part that is no tab, CR, LF or space; 0 when none.
    char16_t GetLastCodeChar(int line) const;
    // DefaultKeyPress, except that Shift+Enter breaks the line as Enter does
    // instead of putting a line separator inside it, and Shift+Tab types a
    // tab instead of moving the focus on.
    void TypeKey(QKeyEvent* e);
    // ---- end of typing aids ----
    // The control's own handling of the current key; runs at most once per event.
    void DefaultKeyPress(QKeyEvent* e);
    // The current key's text went in another way: DefaultKeyPress does nothing more.
    void keyTyped(QKeyEvent* e);

    Profile& m_profile;
    Prompts& m_prompts;

private:
    ScriptBuffer& m_buffer;
    // A window's teardown may take its document, and the buffer with it,
    // before the views: the view then lets go of nothing.
    QPointer<ScriptBuffer> m_bufferAlive;
    CSyntaxColorizer m_colorizer;
    bool m_bAutoIndent = true;
    bool m_bColorize = false;
    int m_nLastTopLine = -1; // first visible line at the last timer pass; -1: stale

    // The find and replace state outlives the dialog.
    QPointer<FindReplaceDialog> m_pFindDlg;
    QString m_strFind;
    QString m_strReplace;
    bool m_bMatchCase = true;
    bool m_bSearchDown = true;

    void followChange(const LineChange& change);
    // What the view does while the buffer takes a text in by parts
    // (editor/parts_view.cpp).
    void followParts();
    void colourScreenNow();
    std::optional<PanePlace> m_placeAfterLoad;
    std::optional<std::pair<int, int>> m_caretAtEnd; // anchor and position, while a part goes in
    bool m_replacingAll = false; // a Replace All of this view goes in by parts
    bool wouldPassLimit(int insertedPositions) const;
    bool mouseButtonHeld() const;
    void undoStep(bool redoing); // Undo or Redo, the caret where the step changed the text
    std::vector<CommandHandler> editorCommands(); // the name commands too
    void toggleColorize();
    void toggleAutoIndent();
    void toggleLineNumbers();
    void showZoomedFont();
    // Half the original control's default of 36 points, in pixels.
    qreal tabStopAtNoZoom() const { return 18.0 * logicalDpiX() / 72.0; }
    QFont m_storedFont; // as ApplyFont made it, before the zoom
    int m_zoomSteps = 0;
    editor_zoom::Wheel m_wheel;

    struct NameAt;
    std::optional<NameAt> nameAt(int position) const;
    int characterUnder(const QPoint& viewportPoint) const; // -1: none
    std::vector<CommandHandler> nameCommands();
    void toggleMarkUnknownNames();
    void toggleNameTips();
    void toggleNameCompletion();
    GameNames* m_gameNames = nullptr;
    CompletionPopup* m_completion;
    bool m_bNameTips = true;
    // Marks over the text (editor/view_highlights.cpp).
    void watchHighlights();
    void scheduleHighlights();
    void refreshHighlights();
    void showFindHits(); // after a search, until the text changes
    void watchFindText(FindReplaceDialog* dialog);
    void reportNotFound(); // a beep and the status bar's note
    int caretLineShown() const; // the line under the faint background, or -1
    // Where the view shows a line and a character, in the viewport.
    QRectF lineGeometry(const QTextBlock& block) const;
    QRect lineBand(int line) const; // the line across the viewport; empty for none
    // Where the last line asked for starts below the top line, kept while
    // the view shows the same top line and no line's height has changed.
    struct LinePlace {
        int layoutChanges = -1;
        int topLine = -1;
        int line = -1;
        qreal top = 0;
    };
    mutable LinePlace m_linePlace;
    int m_layoutChanges = 0; // heights may have changed: counted by the layout's notices
    QRect characterRect(int position) const;
    void repaintLine(int line);
    bool m_caretMarks = true;
    int m_caretLinePainted = -1;
    struct PaintedMark {
        QTextCursor at; // follows the edits until the marks are rebuilt
        QColor colour;
    };
    std::vector<PaintedMark> m_bracketsPainted;
    bool m_colourTypedLine = false; // while a typed character goes in
    // The line coloured inside the last change, while no change came after.
    struct ColouredInChange {
        int line = -1;
        quint64 change = 0;
    } m_colouredInChange;
    quint64 m_changesFollowed = 0;
    bool m_findHitsShown = false;
    bool m_highlightsPending = false;
    QObject* m_highlightRefresh = nullptr;

    CommandRouter* m_router = nullptr;
    QTimer m_colorizeTimer;
    QTimer m_settleTimer;
    void watchSettling();
    void restartSettling();
    // Lines coloured as they are shown (editor/shown_colouring.cpp).
    void colourLinesAsLaidOut();
    void colourBeforeLayout(const QTextBlock& block);
    void colourLinesToPaint(const QRect& region);
    bool m_colouringShownLines = false;
    LineNumberArea* m_lineNumbers;
    QSet<int> m_heldNavigationKeys;
    Qt::MouseButtons m_heldButtons;
    QKeyEvent* m_defaultDoneFor = nullptr;
};
