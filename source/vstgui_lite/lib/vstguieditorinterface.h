// VSTGUIEditorInterface: the editor a frame belongs to. It holds the frame pointer its
// getFrame answers and decides the knob mode of the frame's knobs.
//
// Thread contract: UI thread only.
#pragma once

#include "crect.h"

namespace VSTGUI {

class CFrame;

enum CKnobMode
{
	kCircularMode = 0,
	kRelativCircularMode = 1,
	kLinearMode = 2,
};

class VSTGUIEditorInterface
{
public:
	virtual ~VSTGUIEditorInterface () = default;

	virtual void doIdleStuff () {}
	// One of CKnobMode.
	virtual int32 getKnobMode () const { return kCircularMode; }
	// Asked before the frame changes size; false keeps the old size.
	virtual bool beforeSizeChange (const CRect& /*newSize*/, const CRect& /*oldSize*/) { return true; }

	CFrame* getFrame () const { return frame; }

protected:
	CFrame* frame {nullptr};
};

} // VSTGUI
