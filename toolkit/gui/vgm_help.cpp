#include "toolkit/gui/vgm_help.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFileInfo>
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
#include <QPointer>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "toolkit/gui/widget_impl.h"

namespace {

constexpr int viewerWidth = 900;
constexpr int viewerHeight = 640;
constexpr int navigationWidth = 260;
constexpr int pageWidth = 640;

VgmHelpLabels labels{"Help", "Contents", "Index", "Search", "Back", "Forward", "Look for:"};

QString label(const std::string& text) { return qt_text(text); }

// The page area: it reads the pages, their style sheet and pictures out of
// the help file, where the links of the pages point.
class HelpBrowser : public QTextBrowser {
 public:
  HelpBrowser(QHelpEngine* engine, QWidget* parent) : QTextBrowser(parent), engine_(engine) {
    setObjectName("HelpPage");
    setOpenExternalLinks(true);
  }

  QVariant loadResource(int type, const QUrl& name) override {
    if (name.scheme() == "qthelp") return engine_->fileData(name);
    return QTextBrowser::loadResource(type, name);
  }

 private:
  QHelpEngine* engine_;
};

class HelpViewer : public QMainWindow {
 public:
  explicit HelpViewer(const QString& file) : file_(file) {
    setObjectName("HelpViewer");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(label(labels.title));
    engine_ = new QHelpEngine(collection_.filePath("help.qhc"), this);
    // The collection is the viewer's own, made afresh: it registers the file.
    engine_->setReadOnly(false);
    ok_ = collection_.isValid() && engine_->setupData() && engine_->registerDocumentation(file_);
    if (!ok_) return;
    namespace_ = QHelpEngineCore::namespaceName(file_);
    build();
    engine_->contentModel()->createContents(QString());
    engine_->indexModel()->createIndex(QString());
    // The search reads its own index of the pages' words, which the help
    // engine makes once the file is registered.
    indexing_ = true;
  }

  bool ok() const { return ok_; }
  const QString& file() const { return file_; }

  // The page of identifier id ("context.13", "contents"); the contents
  // page when the file has no such page.
  void show_page(const QString& id) {
    QList<QHelpLink> links = engine_->documentsForIdentifier(id);
    if (links.isEmpty()) links = engine_->documentsForIdentifier("contents");
    if (!links.isEmpty()) page_->setSource(links.first().url);
    raise_viewer();
  }

  HelpBrowser* page() const { return page_; }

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
      if (indexing_) searchPending_ = true;
      else search->search(search->queryWidget()->searchInput());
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
    connect(page_, &QTextBrowser::sourceChanged, this, [this] {
      setWindowTitle(label(labels.title) + " - " + page_->documentTitle());
    });
    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { close(); });
    resize(viewerWidth, viewerHeight);
  }

  // A modal dialog blocks every window but its own: asked from one, the
  // viewer becomes a window of that dialog, so that it stands in front and
  // takes the user's keys, and goes back to being a window of its own when
  // the dialog goes.
  void follow_modal_dialog() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == this || parentWidget() == modal) return;
    const QRect place = geometry();
    if (dialog_) dialog_->removeEventFilter(this);
    setParent(modal, Qt::Window);
    setGeometry(place);
    dialog_ = modal;
    modal->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == dialog_ && event->type() == QEvent::Hide) {
      const QRect place = geometry();
      const bool shown = isVisible();
      dialog_->removeEventFilter(this);
      dialog_ = nullptr;
      setParent(nullptr, Qt::Window);
      setGeometry(place);
      if (shown) show();
    }
    return QMainWindow::eventFilter(watched, event);
  }

  void raise_viewer() {
    follow_modal_dialog();
    show();
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
  }

  QString file_;
  QString namespace_;
  QPointer<QWidget> dialog_;  // the modal dialog the viewer stands over, while it runs
  QTemporaryDir collection_;  // the viewer's own collection and search index
  QHelpEngine* engine_ = nullptr;
  HelpBrowser* page_ = nullptr;
  bool ok_ = false;
  bool indexing_ = false;
  bool searchPending_ = false;
};

QPointer<HelpViewer> viewer;

// The viewer for the file: the open one when it shows that file, else a new
// one (the old one closes). Null when the file cannot be shown.
HelpViewer* viewer_for(const char* path) {
  if (!path || !*path) return nullptr;
  const QString file = QFileInfo(qt_text(path)).absoluteFilePath();
  if (!QFileInfo(file).isFile()) return nullptr;
  if (viewer && viewer->file() == file) return viewer;
  auto* fresh = new HelpViewer(file);
  if (!fresh->ok()) {
    delete fresh;
    return nullptr;
  }
  Vgm_QuitHelp();
  viewer = fresh;
  return fresh;
}

int show_identifier(const char* path, const QString& id) {
  HelpViewer* v = viewer_for(path);
  if (!v) return 0;
  v->show_page(id);
  return 1;
}

}  // namespace

void Vgm_SetHelpLabels(const VgmHelpLabels& l) { labels = l; }

int Vgm_ShowHelpContext(const char* path, int context) {
  return show_identifier(path, "context." + QString::number(context));
}

int Vgm_ShowHelpContents(const char* path) { return show_identifier(path, "contents"); }

int Vgm_ShowHelpOnHelp(const char* path) { return show_identifier(path, "using-help"); }

void Vgm_QuitHelp() {
  if (!viewer) return;
  HelpViewer* old = viewer;
  viewer = nullptr;
  old->close();
  delete old;
}

int Vgm_HelpShown() { return viewer && viewer->isVisible() ? 1 : 0; }

std::string Vgm_HelpPageTitle() { return viewer ? ansi_text(viewer->page()->documentTitle()) : std::string(); }

std::string Vgm_HelpPageText() { return viewer ? ansi_text(viewer->page()->toPlainText()) : std::string(); }
