#pragma once
// The contact definition dialog: the contact-level controls above and below
// the two activity pages, and the two pages themselves. The pages are twins:
// one class holds a page, and the page FREE names its controls with "Bfr_"
// after the kind letters (chkStell / chkBfr_Stell). Positions are twips of
// the form, of a page frame or of a function frame, as the controls sit.

#include "kvl2001/forms/form_state.h"
#include "platform/picture_box.h"

#include <array>
#include <vector>

namespace kvl {

class KontSeite {
public:
    explicit KontSeite(bool frei);

    bool frei() const { return frei_; }

    // The page frame and the function frame (the latter a frame of the form).
    vb::Control fraKont;
    vb::Control fraFunkt;

    // The lines and their fields.
    vb::ControlArray chkStell;      // 0..5
    vb::ControlArray txbStell;      // 1..4
    vb::Control labWAV;
    vb::Control sevTon;
    vb::Control sevfraRahm1;
    vb::Control sevfraRahm2;
    vb::Control sevfraRahm3;
    vb::ControlArray sevoptMag;     // 0..2
    vb::ControlArray sevoptFSt;     // 0..3
    vb::ControlArray optFSt;        // 4..5
    vb::Control fraRahm5;
    vb::ControlArray txbMark;       // 0..1
    vb::ControlArray txbMarkFst;    // 0..1
    std::array<vb::Control, 6> labTxt9_14; // labTxt9 .. labTxt14

    // The loco controls.
    vb::Control labK2T;
    vb::Control txbK2;
    vb::Control labTxt2;
    vb::Control txbVz;
    vb::Control txbGeschw;
    vb::Control vsbGeschw;
    vb::Control fraRahm4;
    vb::ControlArray optGsArt;      // 0..1
    vb::Control fraRicht;
    vb::ControlArray optRicht;      // 0..3
    vb::Control fraLicht;
    vb::ControlArray optLicht;      // 0..3

    // In the function frame.
    vb::Control labTxt3;
    vb::Control labTxt4;
    vb::Control picFunkt;
    vb::Control txbFunkt;
    vb::Control vsbFunkt;
    vb::ControlArray optFunkt;      // 0..1

    vb::Control& labTxt(int n) { return labTxt9_14[static_cast<size_t>(n - 9)]; }

    // The option buttons that exclude one another, in groups.
    std::vector<std::vector<vb::Control*>> optionGruppen();

private:
    bool frei_;
};

class FrmKont : public FormState {
public:
    FrmKont();

    vb::PictureBox picKont{QStringLiteral("picKont"), 36, 36};
    vb::Control slbKNr{QStringLiteral("slbKNr")};
    vb::Control labKText{QStringLiteral("labKText")};
    vb::Control txbKNr{QStringLiteral("txbKNr")};
    vb::Control labTxt0{QStringLiteral("labTxt0")};
    vb::Control labGrst{QStringLiteral("labGrst")};
    vb::Control lstGrSt{QStringLiteral("lstGrSt")};
    vb::Control labKTyp{QStringLiteral("labKTyp")};
    vb::Control lstKArt{QStringLiteral("lstKArt")};
    vb::Control chkCheckKont{QStringLiteral("chkCheckKont")};
    vb::Control labCheckKNr{QStringLiteral("labCheckKNr")};
    vb::Control txtCheckKNr{QStringLiteral("txtCheckKNr")};
    vb::Control labCheckLNr{QStringLiteral("labCheckLNr")};
    vb::Control txtCheckLNr{QStringLiteral("txtCheckLNr")};
    vb::Control chkPLokNr{QStringLiteral("chkPLokNr")};
    vb::ControlArray txtPLokNr{QStringLiteral("txtPLokNr"), 0, 4};
    vb::ControlArray optBel_Frei{QStringLiteral("optBel_Frei"), 0, 1};
    vb::Control labTxt5{QStringLiteral("labTxt5")};
    vb::Control txbSpZ{QStringLiteral("txbSpZ")};
    vb::Control labTxt6{QStringLiteral("labTxt6")};
    vb::Control chkAutofr{QStringLiteral("chkAutofr")};
    vb::Control labTxt7{QStringLiteral("labTxt7")};
    vb::Control txbZKNr{QStringLiteral("txbZKNr")};
    vb::Control labTxt8{QStringLiteral("labTxt8")};
    vb::Control sevAkt{QStringLiteral("sevAkt")};
    vb::Control slbKBez{QStringLiteral("slbKBez")};
    vb::Control txbKBem{QStringLiteral("txbKBem")};
    vb::Control sevKOK{QStringLiteral("sevKOK")};
    vb::Control sevKCanc{QStringLiteral("sevKCanc")};
    // Holds the empty function picture (a grey disc); never shown.
    vb::Control picBfr_Funkt_a{QStringLiteral("picBfr_Funkt_a")};

    // [0] the page OCCUPIED, [1] the page FREE.
    std::array<KontSeite, 2> seite{KontSeite(false), KontSeite(true)};
};

// The one instance. A dialog starts from a fresh one each time it is loaded,
// as a form loaded anew shows its controls as designed.
FrmKont& frmKont();
void frmKont_Neu();

// Extra property of a text box: the most characters the user may type.
inline const QString MaxLength_Eigenschaft = QStringLiteral("MaxLength");

} // namespace kvl
