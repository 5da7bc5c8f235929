#include "app/window_geometry.h"

#include "platform/profile.h"

#include <algorithm>

namespace window_geometry {
namespace {

const QString kSection = QStringLiteral("Window");
const QString kX = QStringLiteral("X");
const QString kY = QStringLiteral("Y");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");
const QString kMaximized = QStringLiteral("Maximized");
const QString kSplitter = QStringLiteral("Splitter");
const QString kResultsHeight = QStringLiteral("ResultsHeight");

// Far beyond any screen, and small enough that a rectangle's edges cannot
// overflow, whatever a hand-edited profile says.
constexpr int kFar = 1 << 24;

int readBounded(const Profile& profile, const QString& key, int low)
{
    return std::clamp(profile.readInt(kSection, key, 0), low, kFar);
}

} // namespace

Place read(const Profile& profile)
{
    Place place;
    const int width = readBounded(profile, kWidth, 0);
    const int height = readBounded(profile, kHeight, 0);
    if (width > 0 && height > 0)
        place.normal = QRect(readBounded(profile, kX, -kFar), readBounded(profile, kY, -kFar), width, height);
    place.maximized = profile.readInt(kSection, kMaximized, 0) != 0;
    place.editorWidth = readBounded(profile, kSplitter, 0);
    place.resultsHeight = readBounded(profile, kResultsHeight, 0);
    return place;
}

bool write(Profile& profile, const Place& place)
{
    return profile.writeInt(kSection, kX, place.normal.x()) && profile.writeInt(kSection, kY, place.normal.y())
        && profile.writeInt(kSection, kWidth, place.normal.width())
        && profile.writeInt(kSection, kHeight, place.normal.height())
        && profile.writeInt(kSection, kMaximized, place.maximized ? 1 : 0)
        && profile.writeInt(kSection, kSplitter, place.editorWidth)
        && profile.writeInt(kSection, kResultsHeight, place.resultsHeight);
}

QRect placed(const QRect& stored, const QRect& available)
{
    if (available.contains(stored))
        return stored;
    QRect room = available.marginsRemoved(kFrameAllowance);
    if (room.isEmpty()) // a screen smaller than a frame
        room = available;
    const QSize size = stored.size().boundedTo(room.size());
    const int x = std::clamp(stored.x(), room.left(), room.right() + 1 - size.width());
    const int y = std::clamp(stored.y(), room.top(), room.bottom() + 1 - size.height());
    return QRect(x, y, size.width(), size.height());
}

} // namespace window_geometry
