// The small self-closing box that reports loading and saving ("Loading Menu...", "Saved!").
// Its timer closes it 3000 ms after creation unless the caller sets a shorter interval; the box
// frees itself when it closes.
#pragma once

#include "Timer.h"

#include <QPointer>
#include <QWidget>

class QLabel;

class TfrmSaveCls : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSaveCls(QWidget *parent = nullptr);
    void CloseBox();   // Timer1

    QLabel *Image1 = nullptr;   // 32 x 32 picture
    QLabel *Label1 = nullptr;   // "Saving..."
    TTimer *Timer1 = nullptr;   // 3000 ms from creation
};

// The box created last (null once it has closed).
extern QPointer<TfrmSaveCls> frmSaveCls;
