// The toolkit's umbrella header: everything the GUI code uses, in namespace VSTGUI (the UI
// description library has headers of its own under uidescription/).
#pragma once

#include "lib/cbitmap.h"
#include "lib/cbuttonstate.h"
#include "lib/ccolor.h"
#include "lib/ccontrol.h"
#include "lib/cdrawcontext.h"
#include "lib/cdrawdefs.h"
#include "lib/cdrawmethods.h"
#include "lib/cfont.h"
#include "lib/cframe.h"
#include "lib/cgradient.h"
#include "lib/cgraphicspath.h"
#include "lib/cgraphicstransform.h"
#include "lib/cparamdisplay.h"
#include "lib/cpoint.h"
#include "lib/crect.h"
#include "lib/cresourcedescription.h"
#include "lib/ctextlabel.h"
#include "lib/cview.h"
#include "lib/cviewcontainer.h"
#include "lib/cvstguitimer.h"
#include "lib/frameobservers.h"
#include "lib/icontroller.h"
#include "lib/icontrollistener.h"
#include "lib/liveobjects.h"
#include "lib/platformtype.h"
#include "lib/runloop.h"
#include "lib/sharedpointer.h"
#include "lib/utf8string.h"
#include "lib/vstguibase.h"
#include "lib/vstguieditorinterface.h"
#include "lib/vstkeycode.h"
#include "lib/platform/manualrunloop.h"

// Buttons, text edit and menus
#include "lib/ckickbutton.h"
#include "lib/cmenuitem.h"
#include "lib/conoffbutton.h"
#include "lib/coptionmenu.h"
#include "lib/coptionmenupopup.h"
#include "lib/ctextbutton.h"
#include "lib/ctextedit.h"

// Knobs and sliders
#include "lib/canimknob.h"
#include "lib/cknob.h"
#include "lib/cslider.h"

// Meters and XY pad
#include "lib/cvumeter.h"
#include "lib/cxypad.h"

// File services
#include "lib/cfileselector.h"
#include "lib/cfilestream.h"
