#include "app/window_set.h"

#include "data/data_error.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <utility>

#include "app/frmAbout.h"
#include "app/frmHelp.h"
#include "app/frmSplashScreen.h"
#include "app/tool_windows.h"
#include "settings/frmOptions.h"

#include "sheet/frmMain.h"
#include "sheet/frmSelectRace.h"
#include "sheet/frmSelectSpecialAbilities.h"

namespace korvath {

namespace {

// Creates a window of type W and runs its load handler.
template <typename W>
QWidget* Loaded(WindowSet& windows) {
  auto* window = new W(windows);
  window->Form_Load();
  return window;
}

// Places `window` centred over `over` when that is shown, else on the screen.
void Centre(QWidget& window, const QWidget* over) {
  QRect area;
  if (over != nullptr && over->isVisible()) {
    area = over->frameGeometry();
  } else {
    const QScreen* screen = over != nullptr ? over->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    area = screen->availableGeometry();
  }
  const QSize size = window.frameGeometry().size();
  window.move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

QString ToQ(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

WindowSet::WindowSet(GameData& gameData, Settings& settings, Random& random, CharacterRecord& character,
                     std::string startupFolder)
    : gameData_(gameData),
      settings_(settings),
      random_(random),
      character_(character),
      startupFolder_(std::move(startupFolder)) {}

WindowSet::~WindowSet() {
  for (QWidget*& window : windows_) {
    delete window;
    window = nullptr;
  }
  delete splash_;
  splash_ = nullptr;
  // Windows unloaded earlier wait for the event loop to delete them; do it now.
  if (QCoreApplication::instance() != nullptr)
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* WindowSet::Create(WindowId id) {
  switch (id) {
    case WindowId::Main:
      return Loaded<frmMain>(*this);
    case WindowId::SelectRace:
      return Loaded<frmSelectRace>(*this);
    case WindowId::SelectSpecialAbilities:
      return Loaded<frmSelectSpecialAbilities>(*this);
    case WindowId::About:
      return Loaded<frmAbout>(*this);
    case WindowId::Help:
      return Loaded<frmHelp>(*this);
    case WindowId::Options:
      return Loaded<frmOptions>(*this);
    case WindowId::Dice:
      return CreateDiceWindow(*this).release();
    case WindowId::Print:
      return CreatePrintWindow(*this).release();
  }
  return nullptr;
}

QWidget& WindowSet::Load(WindowId id) {
  if (Slot(id) == nullptr) {
    QWidget* window = Create(id);
    Slot(id) = window;
    shownBefore_[static_cast<int>(id)] = false;
    window->installEventFilter(this);
  }
  return *Slot(id);
}

frmMain& WindowSet::Main() {
  return static_cast<frmMain&>(Load(WindowId::Main));
}
frmSelectRace& WindowSet::SelectRace() {
  return static_cast<frmSelectRace&>(Load(WindowId::SelectRace));
}
frmSelectSpecialAbilities& WindowSet::SelectSpecialAbilities() {
  return static_cast<frmSelectSpecialAbilities&>(Load(WindowId::SelectSpecialAbilities));
}
frmAbout& WindowSet::About() {
  return static_cast<frmAbout&>(Load(WindowId::About));
}
frmHelp& WindowSet::Help() {
  return static_cast<frmHelp&>(Load(WindowId::Help));
}
frmOptions& WindowSet::Options() {
  return static_cast<frmOptions&>(Load(WindowId::Options));
}
QWidget& WindowSet::Dice() {
  return Load(WindowId::Dice);
}
QWidget& WindowSet::Print() {
  return Load(WindowId::Print);
}

bool WindowSet::IsLoaded(WindowId id) const {
  return Slot(id) != nullptr;
}

void WindowSet::Unload(WindowId id) {
  QWidget* window = std::exchange(Slot(id), nullptr);
  if (window == nullptr) return;
  window->removeEventFilter(this);
  if (QEventLoop* loop = std::exchange(modalLoops_[static_cast<int>(id)], nullptr)) loop->quit();
  window->hide();
  // The window may be inside one of its own handlers: delete it once control
  // is back in the event loop.
  window->deleteLater();
}

bool WindowSet::Identify(const QWidget* widget, WindowId& id) const {
  for (int i = 0; i < kWindowCount; ++i) {
    if (windows_[i] != nullptr && windows_[i] == widget) {
      id = static_cast<WindowId>(i);
      return true;
    }
  }
  return false;
}

void WindowSet::ShowModal(WindowId id) {
  if (ended_) return;
  QPointer<QWidget> window = &Load(id);
  if (!shownBefore_[static_cast<int>(id)]) {
    Centre(*window, Slot(WindowId::Main));
    shownBefore_[static_cast<int>(id)] = true;
  }
  window->setWindowModality(Qt::ApplicationModal);
  window->show();
  window->raise();
  window->activateWindow();
  // Wait until the window is hidden or dropped, or the program ends.
  QEventLoop loop;
  QObject::connect(window.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
  QEventLoop*& running = modalLoops_[static_cast<int>(id)];
  running = &loop;
  if (window->isVisible() && !ended_) loop.exec(QEventLoop::DialogExec);
  if (running == &loop) running = nullptr;
}

void WindowSet::ShowModeless(WindowId id) {
  if (ended_) return;
  QWidget& window = Load(id);
  if (!shownBefore_[static_cast<int>(id)]) {
    Centre(window, id == WindowId::Main ? nullptr : Slot(WindowId::Main));
    shownBefore_[static_cast<int>(id)] = true;
  }
  window.show();
  window.raise();
  window.activateWindow();
}

bool WindowSet::eventFilter(QObject* watched, QEvent* event) {
  WindowId id;
  if (!watched->isWidgetType() || !Identify(static_cast<QWidget*>(watched), id))
    return QObject::eventFilter(watched, event);

  if (event->type() == QEvent::Hide) {
    // A window shown modally ends its showing when it is hidden.
    if (QEventLoop* loop = modalLoops_[static_cast<int>(id)]) {
      modalLoops_[static_cast<int>(id)] = nullptr;
      loop->quit();
    }
    return false;
  }

  if (event->type() == QEvent::Close) {
    auto* close = static_cast<QCloseEvent*>(event);
    switch (id) {
      case WindowId::Main:
        // Its own close handler ends the program.
        return false;
      case WindowId::Dice:
        // The dice roller refuses to be closed and hides instead.
        close->ignore();
        static_cast<QWidget*>(watched)->hide();
        return true;
      default: {
        // The window's own close handler decides first; when it lets the
        // window go, the window is unloaded.
        QPointer<QObject> guard = watched;
        static_cast<QObject*>(watched)->event(event);
        if (guard && close->isAccepted()) Unload(id);
        return true;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

frmSplashScreen& WindowSet::ShowSplash() {
  if (splash_ == nullptr) splash_ = new frmSplashScreen();
  Centre(*splash_, nullptr);
  splash_->show();
  return *splash_;
}

void WindowSet::UnloadSplash() {
  frmSplashScreen* splash = std::exchange(splash_, nullptr);
  if (splash == nullptr) return;
  splash->hide();
  splash->deleteLater();
}

void WindowSet::ShowLoadProgress(int16_t step, int16_t total) {
  if (splash_ != nullptr) splash_->ShowLoadProgress(step, total);
}

void WindowSet::AbortOnDataError(int reason, const std::string& fileName) {
  if (ended_) return;
  ended_ = true;
  exitStatus_ = reason == 0 ? 0 : kDataErrorExitStatus;

  const FatalDataMessage fatal = FatalDataMessageFor(reason, fileName);
  const QString title = ToQ(fatal.title);
  const QString text = ToQ(fatal.text);
  if (!title.isEmpty()) {
    // In front of the splash during start-up, of the sheet afterwards.
    QWidget* owner = splash_ != nullptr ? static_cast<QWidget*>(splash_) : Slot(WindowId::Main);
    QMessageBox message(QMessageBox::Critical, title, text, QMessageBox::Ok, owner);
    message.setWindowModality(Qt::ApplicationModal);
    message.exec();
  }

  for (WindowId id : kShutdownUnloadOrder)
    Unload(id);
  UnloadSplash();

  // Inside the event loop: leave it (and every loop nested in it) with the
  // status. During start-up the caller sees Ended() and returns the status.
  if (QCoreApplication::instance() != nullptr && QThread::currentThread()->loopLevel() > 0)
    QCoreApplication::exit(exitStatus_);
}

namespace {

// Where the window manager offers no interactive move, the window follows the
// pointer itself until the button is released.
class PointerDrag : public QObject {
 public:
  explicit PointerDrag(QWidget* window)
      : QObject(window), window_(window), grabPoint_(QCursor::pos()), startPos_(window->pos()) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(event);
        if (move->buttons() == Qt::NoButton) {
          deleteLater();
          return false;
        }
        window_->move(startPos_ + (move->globalPosition().toPoint() - grabPoint_));
        return true;
      }
      case QEvent::MouseButtonRelease:
        deleteLater();
        return false;
      default:
        return false;
    }
  }

 private:
  QWidget* window_;
  QPoint grabPoint_;
  QPoint startPos_;
};

}  // namespace

void DragWindow(QWidget* window) {
  if (window == nullptr) return;
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  QWidget* top = window->window();
  QWindow* handle = top->windowHandle();
  if (handle != nullptr && handle->startSystemMove()) return;
  new PointerDrag(top);
}

}  // namespace korvath
