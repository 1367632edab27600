// The progress box of AutoSeek: a caption panel and a smooth progress bar below it.
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

class TfrmSearchnCls : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSearchnCls(QWidget *parent = nullptr);   // centred on parent when given

    QLabel *Panel1 = nullptr;         // caption, bold
    QWidget *Panel2 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
};
