// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/form1.h"

#include <QAccessible>
#include <QAction>
#include <QByteArray>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpacerItem>
#include <QStatusBar>
#include <QWindow>

#include <array>
#include <cstddef>
#include <limits>
#include <string_view>

#include "area/calculation.h"
#include "window/announcer.h"
#include "window/layout_table.h"
#include "window/numeric_conventions.h"
#include "window/qt_workarounds/box_accessible.h"
#include "window/qt_workarounds/screen_pixels_accessible.h"
#include "window/twips.h"

namespace window {
namespace {

QString ToQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QStringList Captions() {
    QStringList captions;
    for (const ControlRow& row : kControls)
        if (!row.caption.empty()) captions << ToQString(row.caption);
    return captions;
}

// The control of a row of kControls, as the widget that its kind builds.
template <typename Widget>
Widget* As(QWidget* control) {
    return static_cast<Widget*>(control);
}

// An exclusive group of option buttons is one Tab stop. Qt puts that stop on
// the button that last had the focus; this keeps it on the selected one.
void KeepTabStopOnSelected(QRadioButton* option, bool selected) {
    option->setFocusPolicy(selected ? Qt::StrongFocus : Qt::ClickFocus);
}

// A message box is as narrow as its text, and its title bar then shows a bit
// of "Pole figury" at best: Qt leaves 50 pixels beside the title, but a title
// bar also holds the window's icon and up to three buttons. The box offers no
// minimise or maximise (it has a fixed size), and is made wide enough for its
// whole title in bold beside an icon and three buttons of two line heights
// each, with two line heights more for the frame's margins and spacing.
void FitTitleBar(QMessageBox* box) {
    box->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                        Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont titleFont = box->font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int width = metrics.horizontalAdvance(box->windowTitle()) + 10 * metrics.height();
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                      0, 1, grid->columnCount());
}

// Qt centres a dialog on its window with frame sizes it guesses, 10 and 40
// pixels when the window manager's frame has no left border (KWin's and
// mutter's on X11), and the first time the dialog shows it hands that frame
// position to the window manager as the place of the dialog itself: under
// KWin the box came up a title bar's height above the window's middle. On
// X11 the box takes the place of its own inside a frame as large as its
// window's, centred on the window's frame; Wayland compositors place it
// themselves.
// Only an event handler is overridden: no signals, slots or properties.
class CentredMessageBox : public QMessageBox {  // clazy:exclude=missing-qobject-macro
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // takes the size of its text first
        const QWidget* parent = parentWidget() ? parentWidget()->window() : nullptr;
        if (event->spontaneous() || !parent || !parent->windowHandle() ||
            QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        const QRect parentFrame = parent->frameGeometry();
        const QMargins margins = parent->windowHandle()->frameMargins();
        const QSize frame = size().grownBy(margins);
        setGeometry(
            QRect(QPoint(parentFrame.x() + (parentFrame.width() - frame.width()) / 2 + margins.left(),
                         parentFrame.y() + (parentFrame.height() - frame.height()) / 2 + margins.top()),
                  size()));
    }
};

}  // namespace

Form1::Form1(QWidget* parent) : QMainWindow(parent), numberRules(NumericConventionsOf(rulesLocale)) {
    // Before anything that may ask for an accessible interface: setting the
    // title does, where a screen reader is on from the start (Qt 6.8), and
    // the interface then built for the window stays in Qt's cache.
    QAccessible::installFactory(qt_workarounds::BoxAccessible::Factory);
    QAccessible::installFactory(Announcer::Factory);
    QAccessible::installFactory(
        qt_workarounds::ScreenPixelsAccessible::Factory);  // last: asked first, wraps the others
    setObjectName(ToQString(kWindowCaption));
    setWindowTitle(ToQString(kWindowCaption));
    BuildControls();
    BuildMenu();
    WireEvents();
    ApplyLayout();
    layoutPixelRatio = devicePixelRatioF();
    Form1_Load();
}

bool Form1::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);  // takes on the new font first
    if (event->type() == QEvent::ApplicationFontChange) ApplyLayout();
    // When the desktop's scale changes under the window (on X11: Xft/DPI
    // from the desktop's settings daemon, as GNOME's display settings or
    // text scaling change it), Qt 6.4 keeps the window's size in the
    // screen's pixels, so that Form1 shrank in its own pixels and cut off
    // its lower controls. It takes its size again in the new pixels, once Qt
    // has resized it to the old ones.
    if (event->type() == QEvent::Resize && !qFuzzyCompare(devicePixelRatioF(), layoutPixelRatio)) {
        layoutPixelRatio = devicePixelRatioF();
        QMetaObject::invokeMethod(this, &Form1::ApplyLayout, Qt::QueuedConnection);
    }
    return handled;
}

// Places the window and every control where the table puts them, in pixels
// of the current text size; the controls keep their texts and state.
void Form1::ApplyLayout() {
    static const QStringList captions = Captions();
    const Twips twips(TextScale(font(), captions));
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const ControlRow& row = kControls[i];
        QWidget* const control = controls_[i];
        const QRect geometry = twips.ToPixels(row.left, row.top, row.width, row.height);
        if (row.kind == ControlKind::StatusBar)
            control->setFixedHeight(geometry.height());
        else
            control->setGeometry(geometry);
    }
    if (!isMaximized() && !isFullScreen())
        resize(twips.ToPixels(kClientWidthTwips),
               menuBar()->sizeHint().height() + twips.ToPixels(kClientHeightTwips));
}

QWidget* Form1::CreateControl(const ControlRow& row, QWidget* container) {
    const QString caption = ToQString(row.caption);
    QWidget* control = nullptr;
    switch (row.kind) {
    case ControlKind::StatusBar: {
        auto* statusBar = new QStatusBar(this);
        setStatusBar(statusBar);  // docked to the bottom edge, spanning the width
        control = statusBar;
        break;
    }
    case ControlKind::TextBox: {
        auto* box = new QLineEdit(container);
        box->setMaxLength(std::numeric_limits<int>::max());
        control = box;
        break;
    }
    case ControlKind::Label: {
        auto* label = new QLabel(caption, container);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        control = label;
        break;
    }
    case ControlKind::Frame:
        control = new QGroupBox(caption, container);
        break;
    case ControlKind::OptionButton:
        control = new QRadioButton(caption, container);
        break;
    case ControlKind::CommandButton: {
        auto* button = new QPushButton(caption, container);
        button->setAutoDefault(false);  // Enter in a text box presses nothing
        button->setDefault(false);
        control = button;
        break;
    }
    }
    control->setObjectName(ToQString(row.name));
    return control;
}

void Form1::BuildControls() {
    auto* clientArea = new QWidget(this);
    clientArea->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(clientArea);

    QWidget* previousInTabOrder = nullptr;
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const ControlRow& row = kControls[i];
        QWidget* container = row.container.empty() ? clientArea : controls_[IndexOfControl(row.container)];
        QWidget* control = controls_[i] = CreateControl(row, container);
        if (control->focusPolicy() & Qt::TabFocus) {
            if (previousInTabOrder) setTabOrder(previousInTabOrder, control);
            previousInTabOrder = control;
        }
    }

    StatusBar1 = As<QStatusBar>(controls_[ControlIndex("StatusBar1", ControlKind::StatusBar)]);
    Text1 = As<QLineEdit>(controls_[ControlIndex("Text1", ControlKind::TextBox)]);
    Text2 = As<QLineEdit>(controls_[ControlIndex("Text2", ControlKind::TextBox)]);
    Text3 = As<QLineEdit>(controls_[ControlIndex("Text3", ControlKind::TextBox)]);
    Text4 = As<QLineEdit>(controls_[ControlIndex("Text4", ControlKind::TextBox)]);
    Label1 = As<QLabel>(controls_[ControlIndex("Label1", ControlKind::Label)]);
    Label2 = As<QLabel>(controls_[ControlIndex("Label2", ControlKind::Label)]);
    Label3 = As<QLabel>(controls_[ControlIndex("Label3", ControlKind::Label)]);
    Label4 = As<QLabel>(controls_[ControlIndex("Label4", ControlKind::Label)]);
    Label5 = As<QLabel>(controls_[ControlIndex("Label5", ControlKind::Label)]);
    Frame1 = As<QGroupBox>(controls_[ControlIndex("Frame1", ControlKind::Frame)]);
    Option1 = As<QRadioButton>(controls_[ControlIndex("Option1", ControlKind::OptionButton)]);
    Option2 = As<QRadioButton>(controls_[ControlIndex("Option2", ControlKind::OptionButton)]);
    Command1 = As<QPushButton>(controls_[ControlIndex("Command1", ControlKind::CommandButton)]);
    announcer = new Announcer(clientArea);

    for (const BuddyRow& row : kBuddies) {
        auto* label = As<QLabel>(controls_[IndexOfControl(row.label)]);
        auto* box = As<QLineEdit>(controls_[IndexOfControl(row.box)]);
        label->setBuddy(box);
        box->setAccessibleName(label->text());
    }
}

void Form1::BuildMenu() {
    std::array<QMenu*, kMenu.size()> menus{};
    std::array<QAction*, kMenu.size()> actions{};
    for (std::size_t i = 0; i < kMenu.size(); ++i) {
        const MenuRow& row = kMenu[i];
        const QString caption = ToQString(row.caption);
        if (row.menu.empty()) {
            menus[i] = menuBar()->addMenu(caption);
            menus[i]->setObjectName(ToQString(row.name));
            actions[i] = menus[i]->menuAction();
        } else {
            actions[i] = menus[IndexOfMenuRow(row.menu)]->addAction(caption);
        }
        actions[i]->setObjectName(ToQString(row.name));
    }
    mplik = actions[MenuIndex("mplik")];
    mprost = actions[MenuIndex("mprost")];
    mkol = actions[MenuIndex("mkol")];
    mpus = actions[MenuIndex("mpus")];
    mwyj = actions[MenuIndex("mwyj")];
}

void Form1::WireEvents() {
    connect(mprost, &QAction::triggered, this, &Form1::mprost_Click);
    connect(mkol, &QAction::triggered, this, &Form1::mkol_Click);
    connect(mwyj, &QAction::triggered, this, &Form1::mwyj_Click);
    // A button's Click is raised when it becomes selected, whether by the
    // mouse, the keyboard or from code.
    for (QRadioButton* option : {Option1, Option2}) {
        KeepTabStopOnSelected(option, false);
        connect(option, &QRadioButton::toggled, option,
                [option](bool selected) { KeepTabStopOnSelected(option, selected); });
    }
    connect(Option1, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected) Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected) Option2_Click();
    });
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
}

// ---------------------------------------------------------------- handlers

void Form1::Form1_Load() { SelectOption(Option1); }

void Form1::mprost_Click() { SelectOption(Option1); }

void Form1::mkol_Click() { SelectOption(Option2); }

void Form1::mwyj_Click() { close(); }

void Form1::Option1_Click() {
    if (Option1->isChecked()) ShowEntriesOf(area::Shape::Rectangle);
}

void Form1::Option2_Click() {
    if (Option2->isChecked()) ShowEntriesOf(area::Shape::Circle);
}

void Form1::Command1_Click() {
    const QByteArray sideA = Text1->text().toUtf8();
    const QByteArray sideB = Text2->text().toUtf8();
    const QByteArray radius = Text3->text().toUtf8();
    const area::CalculationResult result =
        area::Calculate({View(sideA), View(sideB), View(radius), SelectedShape()}, UsersNumberRules());

    using Outcome = area::CalculationResult::Outcome;
    switch (result.outcome) {
    case Outcome::Area:
        ShowArea(ToQString(result.areaText));
        break;
    case Outcome::RejectEntries:
        ShowMessage(ToQString(kEnterDataMessage));
        Text1->setText(QString());
        Text2->setText(QString());
        Text3->setText(QString());
        break;
    case Outcome::AreaOutOfRange:
        ShowMessage(ToQString(kOutOfRangeMessage));
        ShowArea(QString());
        break;
    case Outcome::Nothing:
        break;
    }
}

// ---------------------------------------------------------------- operations

// Selecting from code deselects the other button and raises the Click of the
// selected one, exactly as a user's click does; a button that is already
// selected stays as it is.
void Form1::SelectOption(QRadioButton* option) { option->setChecked(true); }

// The rectangle's two sides or the circle's radius, with their captions;
// the area shown is cleared.
void Form1::ShowEntriesOf(area::Shape shape) {
    const bool rectangle = shape == area::Shape::Rectangle;
    Label1->setVisible(rectangle);
    Label2->setVisible(rectangle);
    Text1->setVisible(rectangle);
    Text2->setVisible(rectangle);
    Label3->setVisible(!rectangle);
    Text3->setVisible(!rectangle);
    ShowArea(QString());
}

area::Shape Form1::SelectedShape() const {
    if (Option1->isChecked()) return area::Shape::Rectangle;
    if (Option2->isChecked()) return area::Shape::Circle;
    return area::Shape::None;
}

// Shows an area in POLE, or empties it, and has a screen reader say so: an
// area each time it is shown, the emptying only when there was one.
void Form1::ShowArea(const QString& area) {
    const bool emptied = area.isEmpty() && !Text4->text().isEmpty();
    Text4->setText(area);
    if (!area.isEmpty() || emptied)
        announcer->Announce(QStringLiteral("%1 %2").arg(Label4->text(), area).trimmed());
}

// The number rules of the user's locale, made when the window reads it and
// made again when it has changed since (QLocale::setDefault).
const area::NumberRules& Form1::UsersNumberRules() {
    if (QLocale() != rulesLocale) {
        rulesLocale = QLocale();
        numberRules = area::NumberRules(NumericConventionsOf(rulesLocale));
    }
    return numberRules;
}

// One box serves the window's whole life, built when first needed. A box
// built anew each time builds its OK button's icon anew, and Qt's pixmap cache
// keeps every copy: a refused entry would then leave memory behind.
void Form1::ShowMessage(const QString& text) {
    if (!messageBox) {
        messageBox = new CentredMessageBox(QMessageBox::NoIcon, ToQString(kApplicationTitle), QString(),
                                           QMessageBox::Ok, this);
        messageBox->setObjectName(QStringLiteral("MessageBox"));
        messageBox->setTextFormat(Qt::PlainText);
        FitTitleBar(messageBox);
    }
    messageBox->setText(text);
    // Orca 48 reads an alert's description, and of its labels only those of
    // three words or more: without this, "wpisz dane" went unread.
    messageBox->setAccessibleDescription(text);
    messageBox->exec();
}

}  // namespace window
