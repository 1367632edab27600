// The splash window, also the about box: the editor's picture, cut to its outline by the
// picture's lime colour, with the version and a legal notice.
#pragma once

#include "Timer.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;

class TfrmSplashCls : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSplashCls(QWidget *parent = nullptr);
    // The about box: the full notice and the Close button instead of the short notice.
    void ShowAsAbout();
    void EndSplash();   // Timer1: the splash has been shown long enough

    // The window's picture (392 x 212) with the lime background that the window shape cuts out.
    static QImage SplashPicture();
    static constexpr QRgb TransparentLime = 0xFF00FF00;

    QLabel *Picture = nullptr;
    QLabel *Label3000 = nullptr;      // "VERSION: " and the editor's version
    QLabel *ShortNotice = nullptr;    // shown on the splash
    QLabel *FullNotice = nullptr;     // shown in the about box
    QPushButton *Command1 = nullptr;  // "&Close", about box only
    TTimer *Timer1 = nullptr;
};
