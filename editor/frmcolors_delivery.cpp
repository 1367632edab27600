// Delivery of a chosen colour by its target, and the chooser's opening protocol.
#include "frmcolors.h"

#include "module1.h"
#include "popupwindow.h"

#include <QPointer>
#include <QScrollBar>

#include <vector>

// ---------------------------------------------------------------------------------------------
// Receivers
// ---------------------------------------------------------------------------------------------

namespace {
// One registration. The QPointer turns null when the owner is destroyed, which marks the entry as
// dead. The target range includes both low and high.
struct TColourReceiver {
    QPointer<QObject> owner;
    int low = 0;
    int high = 0;
    TColourDelivery deliver;
};

std::vector<TColourReceiver> &Receivers()
{
    static std::vector<TColourReceiver> receivers;
    return receivers;
}
} // namespace

void RegisterColourReceiver(QObject *owner, int lowTarget, int highTarget, TColourDelivery deliver)
{
    // A null owner or an empty function registers nothing.
    if (!owner || !deliver)
        return;
    std::vector<TColourReceiver> &receivers = Receivers();
    // Dead entries are dropped before the new one is appended.
    std::erase_if(receivers, [](const TColourReceiver &r) { return r.owner.isNull(); });
    receivers.push_back({owner, lowTarget, highTarget, std::move(deliver)});
}

bool DeliverColour(int target, TColor colour)
{
    std::vector<TColourReceiver> &receivers = Receivers();
    std::erase_if(receivers, [](const TColourReceiver &r) { return r.owner.isNull(); });
    // The search runs newest first, so the latest registration whose range covers the target
    // receives the colour.
    for (auto it = receivers.rbegin(); it != receivers.rend(); ++it) {
        if (target < it->low || target > it->high)
            continue;
        // A copy: the receiver may register others while it runs.
        const TColourDelivery deliver = it->deliver;
        deliver(target, colour);
        return true;
    }
    return false;
}

void TfrmColorsCls::ReturnPickedColour()
{
    // The saturation bar's position is read before delivery and stored after it. ColourTarget is
    // then reset to -1.
    const int saturation = HScroll1->value();
    DeliverColour(ColourTarget, PickedColour);
    SaturationPosition = saturation;
    ColourTarget = -1;
}

TfrmColorsCls *OpenColourChooser(int target, TColor current, QWidget *below)
{
    ColourTarget = target;
    PickedColour = current;
    // With no asking control the chooser gets no parent.
    auto *chooser = new TfrmColorsCls(below ? below->window() : nullptr);
    popup_window::ShowBelow(chooser, below);
    return chooser;
}
