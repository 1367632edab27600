// Writes the seed corpus of the menu reader fuzzer: small menu files made by the real writer
// (a menu file, a snapshot, a snapshot without pictures) and a hand-made version-6 file.
//   make_menu_seeds OUTDIR
#include "tests/core/layout_fixtures.h"

#include "mdlfilebin.h"

#include <QDir>
#include <QFile>

#include <cstdio>

using namespace layout_fixtures;

namespace {

// Empty bytes count as a failure without the file being opened, and a short write fails too.
bool Save(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QFile file(folder + name);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Sets fixed menu and look values and one 12x8 picture in slot 0, then fills buttons 1 to buttons
// with frames pictures for every state.
void MakeMenu(TAVMenu &menu, TMenuLook &look, int buttons, int frames)
{
    menu.MenuCaption = "Seed";
    menu.DefaultText = "Choose";
    menu.TransparentColour = 12;
    menu.AnimationRate = 120;
    menu.ShadowOffset = 2;
    look.AccessoryFont = {"Arial", 12, true, false, false};
    look.TimeVisible = true;
    menu.Buttons[0].Pictures.set(psUp, 0, MakePicture(12, 8, 1));
    menu.ButtonCount = buttons;
    for (int b = 1; b <= buttons; ++b) {
        TAVButton &button = menu.Buttons[b];
        button.Command = "run" + QByteArray::number(b) + ".exe";
        button.Caption = "&Run";
        // Only the three-button menus have a button 3, and it is the only text button, so both
        // kinds of button get written.
        button.ButtonType = b == 3 ? btText : btGraphical;
        button.FontName = "Arial";
        button.FontSize = 10;
        look.ButtonPos[b] = QPoint(b * 3, b * 4);
        // With frames 0 no button pictures are set; otherwise each picture gets its own fill, e.g.
        // button 2, state 1, frame 1 gives 20+3+1 = 24.
        for (int s = 0; s < PictureStates; ++s)
            for (int f = 0; f < frames; ++f)
                button.Pictures.set(s, f, MakePicture(4, 3, std::uint32_t(b * 10 + s * 3 + f)));
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_menu_seeds OUTDIR\n");
        return 2;
    }
    // Made absolute and given a trailing slash because Save joins folder and name by plain
    // concatenation.
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');
    // The result of mkpath is not checked, so a missing folder shows up as failed saves.
    QDir().mkpath(folder);
    QTemporaryDir work;
    // ok starts false if the scratch folder could not be made, and it collects every later
    // failure.
    bool ok = work.isValid();

    struct {
        const char *name;
        int buttons, frames;
        TMenuWriteKind kind;
    } menus[] = {
        {"background-only.mnu", 0, 0, TMenuWriteKind::MenuFile},
        {"three-buttons.mnu", 3, 2, TMenuWriteKind::MenuFile},
        {"snapshot.mnu", 2, 1, TMenuWriteKind::Snapshot},
        {"snapshot-without-pictures.mnu", 3, 1, TMenuWriteKind::SnapshotWithoutPictures},
    };
    for (const auto &m : menus) {
        TAVMenu menu;
        TMenuLook look;
        MakeMenu(menu, look, m.buttons, m.frames);
        // Save is evaluated before && ok, so one failure does not short-circuit and skip the later
        // seeds.
        ok = Save(folder, QString::fromLatin1(m.name), WriteMenuBytes(work, menu, look, m.kind)) && ok;
    }

    // A version-6 file: no values 47-50 and 16-26, raw pixel blocks.
    TMenuBytes v6;
    v6.header(6, 2, 3).values(SampleMenuValues(true));
    for (int b = 1; b <= 2; ++b)
        v6.values(SampleButtonValues(b, true));
    v6.picture(0, psUp, 0, MakePicture(6, 4, 1), true);
    v6.picture(1, psUp, 0, MakePicture(3, 2, 2), true);
    v6.picture(2, psDown, 0, MakePicture(3, 2, 3), true);
    v6.u8(0);
    ok = Save(folder, QStringLiteral("version6.mnu"), v6.bytes) && ok;

    if (!ok)
        std::fprintf(stderr, "make_menu_seeds: could not write every seed to %s\n", argv[1]);
    // Exit code 2 is bad usage, 1 means some seed was not written, and 0 means all were written.
    return ok ? 0 : 1;
}
