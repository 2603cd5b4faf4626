#include "toolkit/gui/vgm_help.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMoveEvent>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "toolkit/gui/help_file_check.h"
#include "toolkit/gui/help_image_check.h"
#include "toolkit/gui/keys_holder.h"
#include "toolkit/gui/widget_impl.h"

namespace {

constexpr int viewerWidth = 900;
constexpr int viewerHeight = 640;
constexpr int navigationWidth = 260;
constexpr int pageWidth = 640;

VgmHelpLabels labels{"Help",    "Contents", "Index",     "Search",
                     "Back",    "Forward",  "Look for:", "This page of the help file cannot be read."};

QString label(const std::string& text) { return qt_text(text); }

// The page area: it reads the pages, their style sheets and pictures out
// of the help file, where the links of the pages point, and hands Qt each
// of them only as checked, as the kind Qt will read it as. A page the file
// cannot give (a damaged file), or one Qt could not lay out (a link may
// lead to any file of the help file as a page), says so instead of showing
// blank or hanging the viewer; a style sheet or picture that fails its
// check is left out. Nothing is read from outside the help file: Qt would
// read a local file's address whole (an endless one ended the program) and
// take a "data:" address's own text unchecked.
class HelpBrowser : public QTextBrowser {
 public:
  HelpBrowser(QHelpEngine* engine, QWidget* parent) : QTextBrowser(parent), engine_(engine) {
    setObjectName("HelpPage");
    // A link to another page opens here, with Back and Forward; only a web
    // address goes to the browser (the desktop handed the help file's own
    // addresses to a browser, which cannot read them).
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { follow(link); });
  }

  // Whatever is returned, Qt takes it: an empty answer would send it to
  // the file or the "data:" address itself.
  QVariant loadResource(int type, const QUrl& name) override {
    const bool inHelpFile = name.scheme() == "qthelp";
    const QByteArray data = inHelpFile ? engine_->fileData(name) : QByteArray();
    switch (type) {
      case QTextDocument::HtmlResource: return page(name, data);
      case QTextDocument::StyleSheetResource: {
        // The text as checked is the text Qt reads.
        const QString sheet = help_style_text(data);
        return help_style_readable(sheet) ? sheet : QString();
      }
      case QTextDocument::ImageResource: return help_image(data);
      default: return QString();
    }
  }

 protected:
  // Every file of the help file is laid out as a page of HTML, checked as
  // one: Qt would read a name ending in ".md" as Markdown, unchecked.
  void doSetSource(const QUrl& name, QTextDocument::ResourceType) override {
    QTextBrowser::doSetSource(name, QTextDocument::HtmlResource);
  }

 private:
  // The page's text as checked, with the style sheets it links to as Qt
  // will be handed them; the text as checked is the text shown.
  QString page(const QUrl& name, const QByteArray& data) const {
    const QString text = help_page_text(data);
    const HelpStyleSheets sheets = [&](const QString& address) {
      const QUrl sheet = name.resolved(QUrl(address));
      return sheet.scheme() == "qthelp" ? help_style_text(engine_->fileData(sheet)) : QString();
    };
    if (text.isEmpty() || !help_page_readable(text, sheets))
      return QString("<html><head><title>%1</title></head><body><p>%2</p></body></html>")
          .arg(label(labels.title).toHtmlEscaped(), label(labels.unreadable).toHtmlEscaped());
    return text;
  }

  void follow(const QUrl& link) {
    const QUrl url = source().resolved(link);
    if (url.scheme() == "http" || url.scheme() == "https") QDesktopServices::openUrl(url);
    else if (url.scheme() == "qthelp") setSource(url);
  }

  QHelpEngine* engine_;
};

// The help file as it stood when the viewer registered it (a digest of its
// bytes): one rewritten since (a new build, a damaged copy) is registered
// afresh, whatever its size and time stamp say.
QByteArray digest_of(const QString& path) {
  QFile file(path);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) return {};
  return hash.result();
}

// The frame a window manager puts around a window, as it framed the
// window given (none before it is framed).
QMargins frame_of(const QWidget* window) {
  if (!window) return {};
  const QRect inner = window->geometry(), outer = window->frameGeometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

// The place of a frame of the size given on the screen's free area: where
// it was asked to be, moved and shrunk as little as it takes to lie whole
// inside.
QRect inside(QRect frame, const QRect& area) {
  frame.setSize(frame.size().boundedTo(area.size()));
  frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() - frame.width() + 1));
  frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() - frame.height() + 1));
  return frame;
}

// How often a closing viewer looks whether the engine's readers are done.
constexpr unsigned long readerPollMilliseconds = 5;

// Where the last viewer stood when it closed (its frame), for the next.
QRect lastPlace;

class HelpViewer : public QMainWindow {
 public:
  explicit HelpViewer(const QString& file) : file_(file) {
    setObjectName("HelpViewer");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(label(labels.title));
    engine_ = new QHelpEngine(collection_.filePath("help.qhc"), this);
    // The collection is the viewer's own, made afresh: it registers a copy
    // of the file, checked first, which no rewrite of the file in place
    // reaches while the viewer reads it.
    engine_->setReadOnly(false);
    const QString copy = collection_.filePath("help.qch");
    const HelpFileCheck check = collection_.isValid() && QFile::copy(file_, copy) ? check_help_file(copy)
                                                                                  : HelpFileCheck::notHelpFile;
    if (check == HelpFileCheck::notHelpFile) return;
    refusal_ = helpDamaged;
    ok_ = check == HelpFileCheck::sound && engine_->setupData() && engine_->registerDocumentation(copy);
    if (!ok_) return;
    namespace_ = QHelpEngineCore::namespaceName(file_);
    build();
    engine_->contentModel()->createContents(QString());
    engine_->indexModel()->createIndex(QString());
    // The search reads its own index of the pages' words, which the help
    // engine makes once the file is registered.
    indexing_ = true;
  }

  // The engine reads the contents and the index on threads of its own,
  // which read the engine and its collection as they go: it goes first,
  // and only once they are done, before the collection's folder.
  ~HelpViewer() override {
    if (ok_) engine_->searchEngine()->cancelIndexing();
    while (engine_->contentModel()->isCreatingContents() || engine_->indexModel()->isCreatingIndex())
      QThread::msleep(readerPollMilliseconds);
    delete engine_;
  }

  bool ok() const { return ok_; }
  // What a viewer that is not ok() came to: no help file, or a damaged one.
  VgmHelpResult refusal() const { return refusal_; }
  // Whether the viewer shows the file as it is now.
  bool shows(const QString& file) const { return file == file_ && digest_ == digest_of(file); }

  // The page of identifier id ("context.13", "contents"), the contents page
  // when the file has no such page, brought to the front; false when the
  // file cannot give that page (a damaged file).
  bool show_page(const QString& id) {
    QList<QHelpLink> links = engine_->documentsForIdentifier(id);
    if (links.isEmpty()) links = engine_->documentsForIdentifier("contents");
    if (links.isEmpty() || engine_->fileData(links.first().url).isEmpty()) return false;
    page_->setSource(links.first().url);
    raise_viewer();
    return true;
  }

  // In front of the other windows, as the user left it.
  void raise_viewer() {
    remember_asker();
    follow_modal_dialog();
    if (!isVisible()) {
      place();
      show();
    }
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
  }

  // Closed by the program (its end, another language): no window is
  // given the keys back.
  void quit() {
    keys_.reset();
    close();
  }

  HelpBrowser* page() const { return page_; }
  std::string page_source() const { return engine_->fileData(page_->source()).toStdString(); }

 private:
  void build() {
    auto* split = new QSplitter(this);
    auto* tabs = new QTabWidget(split);
    tabs->setObjectName("HelpNavigation");
    page_ = new HelpBrowser(engine_, split);

    QHelpContentWidget* contents = engine_->contentWidget();
    tabs->addTab(contents, label(labels.contents));
    // The guide's parts show at once under the contents page.
    connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, contents,
            [contents] { contents->expandToDepth(0); });
    connect(contents, &QHelpContentWidget::linkActivated, page_, [this](const QUrl& url) { page_->setSource(url); });

    auto* indexPage = new QWidget(tabs);
    auto* indexLayout = new QVBoxLayout(indexPage);
    auto* lookFor = new QLineEdit(indexPage);
    lookFor->setObjectName("HelpLookFor");
    indexLayout->addWidget(new QLabel(label(labels.lookFor), indexPage));
    indexLayout->addWidget(lookFor);
    QHelpIndexWidget* index = engine_->indexWidget();
    indexLayout->addWidget(index);
    tabs->addTab(indexPage, label(labels.index));
    connect(lookFor, &QLineEdit::textChanged, index, [index](const QString& text) { index->filterIndices(text); });
    connect(lookFor, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    connect(index, &QHelpIndexWidget::documentActivated, page_,
            [this](const QHelpLink& link, const QString&) { page_->setSource(link.url); });
    connect(index, &QHelpIndexWidget::documentsActivated, page_, [this](const QList<QHelpLink>& links, const QString&) {
      if (!links.isEmpty()) page_->setSource(links.first().url);
    });

    auto* searchPage = new QWidget(tabs);
    auto* searchLayout = new QVBoxLayout(searchPage);
    QHelpSearchEngine* search = engine_->searchEngine();
    searchLayout->addWidget(search->queryWidget());
    searchLayout->addWidget(search->resultWidget());
    tabs->addTab(searchPage, label(labels.search));
    // A search asked for while the index of words is still being made
    // waits for it, so that it finds every page.
    connect(search, &QHelpSearchEngine::indexingStarted, this, [this] { indexing_ = true; });
    // The engine takes a search only after it has left the signal that
    // ends the indexing.
    connect(search, &QHelpSearchEngine::indexingFinished, this, [this, search] {
      indexing_ = false;
      if (!searchPending_) return;
      searchPending_ = false;
      QTimer::singleShot(0, search, [search] { search->search(search->queryWidget()->searchInput()); });
    });
    connect(search->queryWidget(), &QHelpSearchQueryWidget::search, this, [this, search] {
      if (indexing_)
        searchPending_ = true;
      else
        search->search(search->queryWidget()->searchInput());
    });
    connect(search->resultWidget(), &QHelpSearchResultWidget::requestShowLink, page_,
            [this](const QUrl& url) { page_->setSource(url); });

    split->addWidget(tabs);
    split->addWidget(page_);
    split->setSizes({navigationWidth, pageWidth});
    setCentralWidget(split);

    QToolBar* bar = addToolBar(label(labels.title));
    bar->setObjectName("HelpToolBar");
    bar->setMovable(false);
    QAction* back = bar->addAction(label(labels.back), page_, &QTextBrowser::backward);
    back->setShortcut(QKeySequence::Back);
    back->setEnabled(false);
    QAction* forward = bar->addAction(label(labels.forward), page_, &QTextBrowser::forward);
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    bar->addAction(label(labels.contents), this, [this] { show_page("contents"); });
    connect(page_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(page_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(page_, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(label(labels.title) + " - " + page_->documentTitle()); });
    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { close(); });
    resize(viewerWidth, viewerHeight);
  }

  // The window the viewer was asked from, beside which it stands; the keys
  // go back where they were when it closes.
  void remember_asker() {
    QWidget* active = QApplication::activeWindow();
    if (!active || active == this) return;
    asker_ = active;
    keys_ = KeysHolder::taken_now(this);
  }

  // A modal dialog blocks every window but its own: asked from one, the
  // viewer becomes a window of that dialog, so that it stands in front and
  // takes the user's keys, and goes back to being a window of its own when
  // the dialog goes. Either way its window is made anew, to be placed and
  // framed again where it stood.
  void follow_modal_dialog() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == this || parentWidget() == modal) return;
    keep_place();
    if (dialog_) dialog_->removeEventFilter(this);
    setParent(modal, Qt::Window);
    dialog_ = modal;
    modal->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == dialog_ && event->type() == QEvent::Hide) {
      const bool shown = isVisible();
      keep_place();
      dialog_->removeEventFilter(this);
      dialog_ = nullptr;
      setParent(nullptr, Qt::Window);
      if (shown) {
        place();
        show();
      }
    }
    return QMainWindow::eventFilter(watched, event);
  }

  // Where the frame stands while the viewer shows.
  void keep_place() {
    if (isVisible() && !isMinimized()) lastPlace = frameGeometry();
  }

  // The frame whole on the free area of the screen of the window asked
  // from: where the last viewer stood, else at the screen's edge on the
  // side away from that window (a dialog in the middle keeps half in
  // sight), halfway down. The frame is measured on the asking window until
  // the viewer has one of its own; the place is the frame's, so that the
  // window manager puts the title bar there and not above it.
  void place() {
    QScreen* screen = asker_ ? asker_->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    QMargins frame = frame_of(this);
    if (frame.isNull() && asker_ && !asker_->isMaximized()) frame = frame_of(asker_);
    QRect outer = lastPlace;
    if (!outer.isValid()) {
      outer = QRect(QPoint(), size().grownBy(frame));
      outer.moveCenter(area.center());
      const bool askerOnTheLeft = !asker_ || asker_->frameGeometry().center().x() <= area.center().x();
      if (askerOnTheLeft)
        outer.moveRight(area.right());
      else
        outer.moveLeft(area.left());
    }
    outer = inside(outer, area);
    resize(outer.size().shrunkBy(frame));
    move(outer.topLeft());
    placing_ = true;
  }

  // Once the window manager has framed the viewer, a frame wider than the
  // one measured beforehand is moved back inside the screen.
  void moveEvent(QMoveEvent* event) override {
    QMainWindow::moveEvent(event);
    if (placing_) QTimer::singleShot(0, this, [this] { settle_place(); });
  }

  void settle_place() {
    const QMargins frame = frame_of(this);
    if (!placing_ || frame.isNull() || !screen()) return;
    placing_ = false;
    const QRect outer = inside(frameGeometry(), screen()->availableGeometry());
    if (outer == frameGeometry()) return;
    resize(outer.size().shrunkBy(frame));
    move(outer.topLeft());
  }

  void closeEvent(QCloseEvent* event) override {
    keep_place();
    QMainWindow::closeEvent(event);
    if (keys_) keys_->give_back();
  }

  QString file_;
  QByteArray digest_ = digest_of(file_);
  QString namespace_;
  QPointer<QWidget> dialog_;        // the modal dialog the viewer stands over, while it runs
  QPointer<QWidget> asker_;         // the window the viewer was last asked from
  std::optional<KeysHolder> keys_;  // where the keys were when it was asked, to go back there
  QTemporaryDir collection_;        // the viewer's own collection and search index
  QHelpEngine* engine_ = nullptr;
  HelpBrowser* page_ = nullptr;
  bool ok_ = false;
  VgmHelpResult refusal_ = helpMissing;
  bool placing_ = false;  // placed, and not yet seen in the window manager's frame
  bool indexing_ = false;
  bool searchPending_ = false;
};

QPointer<HelpViewer> viewer;

// The viewer for the file: the open one when it shows that file as it is
// now, else a new one (the old one closes). Null when the file cannot be
// shown, with what it came to; a damaged file closes the old viewer too,
// which shows the file as it no longer is.
HelpViewer* viewer_for(const char* path, VgmHelpResult* refusal) {
  *refusal = helpMissing;
  if (!path || !*path) return nullptr;
  const QString file = QFileInfo(qt_text(path)).absoluteFilePath();
  if (!QFileInfo(file).isFile()) return nullptr;
  if (viewer && viewer->shows(file)) return viewer;
  auto* fresh = new HelpViewer(file);
  if (!fresh->ok()) {
    *refusal = fresh->refusal();
    delete fresh;
    if (*refusal == helpDamaged) Vgm_QuitHelp();
    return nullptr;
  }
  Vgm_QuitHelp();
  viewer = fresh;
  return fresh;
}

// A viewer that cannot give the page closes: it would show a blank page.
VgmHelpResult show_identifier(const char* path, const QString& id) {
  VgmHelpResult refusal = helpMissing;
  HelpViewer* v = viewer_for(path, &refusal);
  if (!v) return refusal;
  if (v->show_page(id)) return helpShown;
  Vgm_QuitHelp();
  return helpDamaged;
}

}  // namespace

void Vgm_SetHelpLabels(const VgmHelpLabels& l) { labels = l; }

VgmHelpResult Vgm_ShowHelpContext(const char* path, int context) {
  return show_identifier(path, "context." + QString::number(context));
}

VgmHelpResult Vgm_ShowHelpContents(const char* path) { return show_identifier(path, "contents"); }

VgmHelpResult Vgm_ShowHelpOnHelp(const char* path) { return show_identifier(path, "using-help"); }

int Vgm_RaiseHelp() {
  if (!viewer) return 0;
  viewer->raise_viewer();
  return 1;
}

void Vgm_QuitHelp() {
  if (!viewer) return;
  HelpViewer* old = viewer;
  viewer = nullptr;
  old->quit();
  delete old;
}

int Vgm_HelpShown() { return viewer && viewer->isVisible() ? 1 : 0; }

std::string Vgm_HelpPageTitle() { return viewer ? ansi_text(viewer->page()->documentTitle()) : std::string(); }

std::string Vgm_HelpPageText() { return viewer ? ansi_text(viewer->page()->toPlainText()) : std::string(); }

std::string Vgm_HelpPageSource() { return viewer ? viewer->page_source() : std::string(); }
