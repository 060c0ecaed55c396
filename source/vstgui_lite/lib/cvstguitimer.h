// CVSTGUITimer: calls its target's notify (sender: the timer, message: kMsgTimer) or a
// callback every fire time while running. The target is not remembered: it must stop or
// release the timer before it goes away.
//
// Thread contract: UI thread only; fires on the run loop of the UI thread.
#pragma once

#include "runloop.h"
#include "sharedpointer.h"
#include <functional>

namespace VSTGUI {

class CVSTGUITimer : public CBaseObject, private ITimerCallback
{
public:
	using CallbackFunc = std::function<void (CVSTGUITimer*)>;

	// The message a timer sends; compare it by address.
	static IdStringPtr kMsgTimer;

	explicit CVSTGUITimer (CBaseObject* timerObject, uint32 fireTime = 100, bool doStart = false);
	explicit CVSTGUITimer (const CallbackFunc& callback, uint32 fireTime = 100, bool doStart = true);
	~CVSTGUITimer () noexcept override;
	CVSTGUITimer (const CVSTGUITimer&) = delete;
	CVSTGUITimer& operator= (const CVSTGUITimer&) = delete;

	// Registers with the run-loop backend installed now; false without one.
	bool start ();
	bool stop ();
	bool isRunning () const noexcept { return runLoop != nullptr; }
	// A running timer registers again with the new time (its interval restarts now).
	bool setFireTime (uint32 newFireTime);
	uint32 getFireTime () const noexcept { return fireTime; }

private:
	void onTimer () override;

	CBaseObject* timerObject {nullptr};
	CallbackFunc callback;
	uint32 fireTime;
	SharedPointer<IRunLoop> runLoop;
};

} // VSTGUI
