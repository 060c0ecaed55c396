#include "cvstguitimer.h"

namespace VSTGUI {

IdStringPtr CVSTGUITimer::kMsgTimer = "timer";

CVSTGUITimer::CVSTGUITimer (CBaseObject* timerObject, uint32 fireTime, bool doStart)
: timerObject (timerObject), fireTime (fireTime)
{
	if (doStart)
		start ();
}

CVSTGUITimer::CVSTGUITimer (const CallbackFunc& callback, uint32 fireTime, bool doStart)
: callback (callback), fireTime (fireTime)
{
	if (doStart)
		start ();
}

CVSTGUITimer::~CVSTGUITimer () noexcept { stop (); }

bool CVSTGUITimer::start ()
{
	if (runLoop)
		return true;
	IRunLoop* backend = RunLoop::getBackend ();
	if (!backend || !backend->registerTimer (fireTime, this))
		return false;
	runLoop = backend;
	return true;
}

bool CVSTGUITimer::stop ()
{
	if (!runLoop)
		return false;
	auto backend = std::move (runLoop);
	backend->unregisterTimer (this);
	return true;
}

bool CVSTGUITimer::setFireTime (uint32 newFireTime)
{
	if (fireTime == newFireTime)
		return true;
	fireTime = newFireTime;
	if (!runLoop)
		return true;
	// Registered again on the same backend, so the new interval counts from now.
	return runLoop->registerTimer (fireTime, this);
}

void CVSTGUITimer::onTimer ()
{
	// The target may release the timer while it is being notified.
	SharedPointer<CVSTGUITimer> keep (this);
	if (callback)
		callback (this);
	else if (timerObject)
		timerObject->notify (this, kMsgTimer);
}

} // VSTGUI
