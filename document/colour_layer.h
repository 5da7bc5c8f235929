#pragma once
// Colours of the editing control, kept outside the text: they never enter the
// undo history or the modified state. Per line, the runs that were laid down
// are kept in a table of our own (Qt neither shifts a block's additional
// formats with its text nor keeps a block's user data when lines join) and
// shown as the block layout's additional formats.
#include "platform/colour_runs.h"
#include "document/line_map.h"
#include "platform/line_marks.h"
#include "document/line_ranges.h"
#include "platform/long_lines.h"

#include <QObject>
#include <QTextCharFormat>
#include <functional>
#include <unordered_map>
#include <optional>
#include <utility>
#include <vector>

class QTextBlock;
class QTextDocument;
struct LineChange;

class ColourLayer : public QObject {
    Q_OBJECT
public:
    explicit ColourLayer(QTextDocument* document);

    // Colours [start, end) in document positions, where a line break is one
    // position and the last line's break is the final one. Without a
    // background only the foreground changes.
    void setRange(int start, int end, Colour foreground, std::optional<Colour> background);

    // Colours consecutive ranges from `start` on, one run after the other,
    // in one pass per line however many runs there are.
    void setRuns(int start, const ColourRuns& runs);

    // Everything black on white again, at no cost per uncoloured line.
    void reset();

    ColourPair colourAt(int position) const;

    // Which lines have been coloured since they came into the text: a line
    // that a load or an edit block brought in, and every line after reset()
    // or forgetColouredLines(), has not. A single typed or deleted character
    // leaves its line as it was.
    void setLineColoured(int line) { m_coloured.insert(line); }
    bool isLineColoured(int line) const { return m_coloured.contains(line); }
    void forgetColouredLines() { m_coloured.clear(); }

    // A line's wavy underlines, replacing those it had; an edit of the line
    // drops them until it is coloured again.
    void setMarks(int line, LineMarks marks);
    void clearMarks();
    bool markedAt(int position) const;

    // Lays a line's runs down again after Qt replaced its formats (an
    // input-method composition does).
    void relayLine(int line);

    // A line longer than kLongLine shows its colours only within
    // kShownAround columns of the caret (of its start, for other lines)
    // (platform/long_lines.h); the layer keeps all it was given. It asks
    // `caret` where the caret is (its line and column) whenever it shows
    // such a line. After the caret moved, followCaret shows the caret's line
    // again once the caret nears the edge of what is shown, and says so:
    // inside a batch, colours given before it ends are laid out with that
    // showing.
    static constexpr int kLongLine = long_lines::kLongLine;
    static constexpr int kShownAround = long_lines::kShownAround;
    // The caret is the one of the view that last set it (the views of one
    // text share its layer); a view that goes takes its own away.
    void setCaretSource(const void* owner, std::function<std::pair<int, int>()> caret)
    {
        m_caretOwner = owner;
        m_caret = std::move(caret);
    }
    void dropCaretSource(const void* owner)
    {
        if (m_caretOwner == owner)
            setCaretSource(nullptr, {});
    }
    bool followCaret();

    // Follows one change of the text; connected to a LineChangeTracker.
    void followChange(const LineChange& change);

    // Defers showing colours until the outermost batch ends, so a line
    // coloured token by token is laid out once.
    void beginBatch();
    void endBatch();

    class Batch {
    public:
        explicit Batch(ColourLayer& layer) : m_layer(layer) { m_layer.beginBatch(); }
        ~Batch() { m_layer.endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        ColourLayer& m_layer;
    };

private:
    ColourRuns runsOf(int line) const;
    void store(int line, ColourRuns runs);
    void markDirty(int line);
    void show(int line);
    bool applyFormats(int line, const QTextBlock& block); // false when nothing changed
    const QTextCharFormat& formatFor(Colour foreground, Colour background);
    void flush();

    QTextDocument* m_document;
    LineMap<ColourRuns> m_lines;
    LineMap<LineMarks> m_marks;
    LineRanges m_coloured;
    std::vector<int> m_dirty;
    std::unordered_map<quint64, QTextCharFormat> m_formats;
    int m_batchDepth = 0;
    bool m_showing = false;
    std::function<std::pair<int, int>()> m_caret;
    const void* m_caretOwner = nullptr;
    int m_shownLine = -1; // the long line shown around the caret, and where
    int m_shownCentre = 0;
    // Where colourAt found the last position; forgotten whenever runs change.
    struct Lookup {
        const ColourRuns* runs = nullptr;
        int line = -1;
        std::size_t run = 0;
        int runStart = 0;
    };
    mutable Lookup m_lastLookup;
};
