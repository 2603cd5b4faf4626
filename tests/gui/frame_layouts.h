// Resource text of the windows the framework tests use: a main window with
// its tool bar, a document window and a dialog, all with the menu bar below.
#pragma once

// Holds one resource module, test_frame, as text that is parsed only when a test loads it, so a
// slip here shows up at run time and not in the build. Tests reach windows and controls by name,
// such as Dlg, GridLBox and TextTEd, so a renamed control must be renamed there too. Main and Doc
// carry FrameMenu, while Dlg has no menu. The grid sizes leave out the headings: with 3 columns
// and 4 rows, the grid tests count 4 * 5 = 20 cells when all are selected. Several tool bar
// buttons share their command number with a menu item, for example 13 for Save.
inline const char* const frameLayouts = R"(
module test_frame
menubar FrameMenu {
  menu id=9 text="&File" {
    item id=10 text="New"
    item id=11 text="Open"
    item id=12 text="Close"
    item id=13 text="Save"
    item id=14 text="Save as"
    item id=15 text="Save as template"
    separator
    item id=43 text="Fonts"
    item id=16 text="Exit"
  }
  menu id=17 text="&View" {
    item id=18 text="Input"
    item id=19 text="Results"
    item id=21 text="Results after calculation"
    item id=20 text="Calculate"
    item id=22 text="Sensitivity"
    item id=41 text="Whole branch" checkable=1
  }
  menu id=26 text="&Edit" {
    item id=33 text="Copy"
    item id=34 text="Cut"
    item id=35 text="Copy a share"
    item id=36 text="Paste"
  }
  menu id=58 text="&Window" {
    item id=1154 text="Cascade"
    item id=1155 text="Tile"
    item id=1156 text="Arrange"
    separator
  }
}
window Main type=main title="Varnok" width=900 height=640 menu=FrameMenu {
  TBar TBar {
    button command=10 icon=NewIcon hint="New"
    button command=13 icon=SaveIcon hint="Save"
    button command=20 icon=CalcIcon hint="Calculate"
    separator
    button command=18 icon=TableIcon hint="Input"
    button command=19 icon=ChartIcon hint="Results"
    button command=21 icon=ChartIcon hint="Results after calculation"
    button command=29 icon=RemarkIcon hint="Remarks"
    button command=33 icon=TableIcon hint="Copy"
    button command=36 icon=TableIcon hint="Paste"
    button command=937 icon=WarningsIcon hint="Warnings"
    button command=1157 icon=NextIcon hint="Next project"
    button command=1158 icon=PrevIcon hint="Previous project"
  }
}
window Doc type=document title="Document" width=400 height=300 menu=FrameMenu {
  TEd TextTEd x=10 y=10 width=200 height=24
  LBox GridLBox x=10 y=44 width=380 height=200 columns=3 rows=4
}
window Dlg type=dialog title="Dialog" width=400 height=300 {
  TEd TextTEd x=10 y=10 width=200 height=24
  TEd NumberTEd x=10 y=40 width=200 height=24
  LBox GridLBox x=10 y=74 width=380 height=150 columns=3 rows=4
  But OkBut x=10 y=240 width=80 height=26 text="OK"
}
)";
