// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt_workarounds/screen_pixels_accessible.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointF>
#include <QScreen>
#include <QSet>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace qt_workarounds {
namespace {

// The objects for which the factory stands aside while Qt builds its own
// interface, to be wrapped.
QSet<const QObject*>& StandingAside() {
    static QSet<const QObject*> objects;
    return objects;
}

// Qt's own interface (or the program's) for an object, even when a wrapper
// is the one QAccessible hands out.
QAccessibleInterface* OwnInterface(QObject* object) {
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(object);
    auto* wrapper = dynamic_cast<ScreenPixelsAccessible*>(found);
    return wrapper ? wrapper->Wrapped() : found;
}

// Qt builds a menu entry's interface itself when no factory gives one
// (QAccessibleMenu::child asks QAccessible first): ask the menu for it while
// the factory stands aside for the entry.
QAccessibleInterface* OwnMenuEntry(QAction* action) {
    const QList<QObject*> owners = action->associatedObjects();
    for (QObject* owner : owners) {
        if (!qobject_cast<QMenu*>(owner) && !qobject_cast<QMenuBar*>(owner)) continue;
        const int index = static_cast<int>(static_cast<QWidget*>(owner)->actions().indexOf(action));
        QAccessibleInterface* menu = OwnInterface(owner);
        if (menu && index >= 0) return menu->child(index);
    }
    return nullptr;
}

// The top-level widget whose window holds what an interface shows.
QWidget* TopLevelOf(const QAccessibleInterface* accessible) {
    for (const QAccessibleInterface* at = accessible; at; at = at->parent()) {
        if (auto* widget = qobject_cast<QWidget*>(at->object())) return widget->window();
        if (at->role() == QAccessible::Application) break;
    }
    return nullptr;
}

// Where a window's logical pixels lie on the screen: a logical point p is
// drawn at origin + (p - origin) * scale. Qt keeps each screen's top left
// corner at the same place in both (it scales about it).
struct Mapping {
    QPointF origin;
    qreal scale = 1;
};

int ToScreen(qreal logical, qreal origin, qreal scale) {
    return static_cast<int>(std::lround(origin + (logical - origin) * scale));
}

QRect ToScreen(QRect logical, const Mapping& mapping) {
    if (mapping.scale == 1) return logical;
    const int left = ToScreen(logical.x(), mapping.origin.x(), mapping.scale);
    const int top = ToScreen(logical.y(), mapping.origin.y(), mapping.scale);
    const int right = ToScreen(logical.x() + logical.width(), mapping.origin.x(), mapping.scale);
    const int bottom = ToScreen(logical.y() + logical.height(), mapping.origin.y(), mapping.scale);
    return {left, top, right - left, bottom - top};
}

// The logical point under the middle of a screen pixel.
QPoint ToLogical(QPoint screen, const Mapping& mapping) {
    if (mapping.scale == 1) return screen;
    const QPointF logical =
        mapping.origin + (QPointF(screen) + QPointF(0.5, 0.5) - mapping.origin) / mapping.scale;
    return {static_cast<int>(std::floor(logical.x())), static_cast<int>(std::floor(logical.y()))};
}

bool WithinAPixel(QRect a, QRect b) {
    return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1 &&
           std::abs(a.right() - b.right()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
}

// The conversion that what Qt hands out about a top-level window still
// needs; none when Qt already hands out screen pixels.
//
// Not a guess from Qt's version: Qt's own interface for the window is asked
// where the window is, and its answer compared with where Qt has put the
// window in logical pixels (its widget's geometry). Should a Qt answer with
// the window's screen pixels, nothing is converted a second time. (Should a
// Qt convert in its AT-SPI bridge instead, after the interfaces answered, the
// program cannot see it; the real-window test, which compares what AT-SPI
// says with what the X server draws at each scale, fails then.)
Mapping MappingOf(QWidget* topLevel) {
    QWindow* window = topLevel ? topLevel->windowHandle() : nullptr;
    if (!window || !window->screen()) return {};
    const Mapping mapping{window->screen()->geometry().topLeft(), window->devicePixelRatio()};
    if (mapping.scale == 1) return {};
    QAccessibleInterface* own = OwnInterface(topLevel);
    const QRect logical(topLevel->mapToGlobal(QPoint(0, 0)), topLevel->size());
    if (own && !logical.isEmpty() && WithinAPixel(own->rect(), ToScreen(logical, mapping))) return {};
    return mapping;
}

}  // namespace

QAccessibleInterface* ScreenPixelsAccessible::Factory(const QString& className, QObject* object) {
    // Asked once an object, for its own class; the walk up its base classes
    // would only ask again.
    if (!object || className != QLatin1String(object->metaObject()->className())) return nullptr;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    if (StandingAside().contains(object)) return nullptr;
    StandingAside().insert(object);
    QAccessibleInterface* own = nullptr;
    if (object->isWidgetType())
        own = QAccessible::queryAccessibleInterface(object);
    else if (auto* action = qobject_cast<QAction*>(object))
        own = OwnMenuEntry(action);
    StandingAside().remove(object);
    return own ? new ScreenPixelsAccessible(own) : nullptr;
}

// Qt's cache now holds both for the object; the wrapper, registered last, is
// the one QAccessible finds by the object (Qt 6.4 replaces the entry, Qt 6.8
// keeps both and finds the newer first). The wrapped interface goes with it.
ScreenPixelsAccessible::ScreenPixelsAccessible(QAccessibleInterface* wrapped)
    : wrapped(wrapped), wrappedId(QAccessible::uniqueId(wrapped)) {}

ScreenPixelsAccessible::~ScreenPixelsAccessible() { QAccessible::deleteAccessibleInterface(wrappedId); }

bool ScreenPixelsAccessible::isValid() const { return wrapped->isValid(); }

QObject* ScreenPixelsAccessible::object() const { return wrapped->object(); }

QWindow* ScreenPixelsAccessible::window() const { return wrapped->window(); }

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> ScreenPixelsAccessible::relations(
    QAccessible::Relation match) const {
    return wrapped->relations(match);
}

QAccessibleInterface* ScreenPixelsAccessible::focusChild() const { return wrapped->focusChild(); }

// The child drawn at a point, found by the same places that rect() reports,
// the topmost (last) first. Qt's own childAt would mix its logical places
// with the screen places of the children it asks.
QAccessibleInterface* ScreenPixelsAccessible::childAt(int x, int y) const {
    for (int index = childCount() - 1; index >= 0; --index) {
        QAccessibleInterface* candidate = child(index);
        if (candidate && candidate->isValid() && !candidate->state().invisible &&
            candidate->rect().contains(x, y))
            return candidate;
    }
    return nullptr;
}

QAccessibleInterface* ScreenPixelsAccessible::parent() const { return wrapped->parent(); }

QAccessibleInterface* ScreenPixelsAccessible::child(int index) const { return wrapped->child(index); }

int ScreenPixelsAccessible::childCount() const { return wrapped->childCount(); }

int ScreenPixelsAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return wrapped->indexOfChild(child);
}

QString ScreenPixelsAccessible::text(QAccessible::Text which) const { return wrapped->text(which); }

void ScreenPixelsAccessible::setText(QAccessible::Text which, const QString& text) {
    wrapped->setText(which, text);
}

QRect ScreenPixelsAccessible::rect() const {
    return ToScreen(wrapped->rect(), MappingOf(TopLevelOf(wrapped)));
}

QAccessible::Role ScreenPixelsAccessible::role() const { return wrapped->role(); }

QAccessible::State ScreenPixelsAccessible::state() const { return wrapped->state(); }

QColor ScreenPixelsAccessible::foregroundColor() const { return wrapped->foregroundColor(); }

QColor ScreenPixelsAccessible::backgroundColor() const { return wrapped->backgroundColor(); }

void* ScreenPixelsAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return WrappedText() ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    return wrapped->interface_cast(type);
}

void ScreenPixelsAccessible::virtual_hook(int id, void* data) { wrapped->virtual_hook(id, data); }

// ---------------------------------------------------------------- text

void ScreenPixelsAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    WrappedText()->selection(selectionIndex, startOffset, endOffset);
}

int ScreenPixelsAccessible::selectionCount() const { return WrappedText()->selectionCount(); }

void ScreenPixelsAccessible::addSelection(int startOffset, int endOffset) {
    WrappedText()->addSelection(startOffset, endOffset);
}

void ScreenPixelsAccessible::removeSelection(int selectionIndex) {
    WrappedText()->removeSelection(selectionIndex);
}

void ScreenPixelsAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    WrappedText()->setSelection(selectionIndex, startOffset, endOffset);
}

int ScreenPixelsAccessible::cursorPosition() const { return WrappedText()->cursorPosition(); }

void ScreenPixelsAccessible::setCursorPosition(int position) { WrappedText()->setCursorPosition(position); }

QString ScreenPixelsAccessible::text(int startOffset, int endOffset) const {
    return WrappedText()->text(startOffset, endOffset);
}

QString ScreenPixelsAccessible::TextNear(Near where, int offset, QAccessible::TextBoundaryType boundary,
                                         int* startOffset, int* endOffset) const {
    return AskNear(*WrappedText(), where, offset, boundary, startOffset, endOffset);
}

int ScreenPixelsAccessible::characterCount() const { return WrappedText()->characterCount(); }

QRect ScreenPixelsAccessible::characterRect(int offset) const {
    return ToScreen(WrappedText()->characterRect(offset), MappingOf(TopLevelOf(wrapped)));
}

int ScreenPixelsAccessible::offsetAtPoint(const QPoint& point) const {
    return WrappedText()->offsetAtPoint(ToLogical(point, MappingOf(TopLevelOf(wrapped))));
}

void ScreenPixelsAccessible::scrollToSubstring(int startIndex, int endIndex) {
    WrappedText()->scrollToSubstring(startIndex, endIndex);
}

QString ScreenPixelsAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    return WrappedText()->attributes(offset, startOffset, endOffset);
}

}  // namespace qt_workarounds
