// The custom views' data path: a core pushing values into a wave view and messages into a
// custom knob view, and the UI thread's update (drain, store, invalidate) and drawing.
#include "customknobview.h"
#include "waveview.h"
#include "vstgui_lite/lib/cframe.h"
#include <benchmark/benchmark.h>

using namespace VSTGUI;

namespace {

// One value pushed (the queue drained now and then so it does not grow).
void BM_WaveViewPushDataValue (benchmark::State& state)
{
	WaveView wave (CRect (0, 0, 400, 100), nullptr, -1);
	int64_t n = 0;
	for (auto _ : state)
	{
		wave.pushDataValue (0.5);
		if (++n % 1024 == 0)
		{
			state.PauseTiming ();
			wave.updateView ();
			state.ResumeTiming ();
		}
	}
	state.SetItemsProcessed (state.iterations ());
}
BENCHMARK (BM_WaveViewPushDataValue);

// One value pushed and then drained by an update, per iteration.
void BM_WaveViewUpdatePerValue (benchmark::State& state)
{
	WaveView wave (CRect (0, 0, 400, 100), nullptr, -1);
	for (auto _ : state)
	{
		wave.pushDataValue (0.5);
		wave.updateView ();
	}
	state.SetItemsProcessed (state.iterations ());
}
BENCHMARK (BM_WaveViewUpdatePerValue);

// An update draining a block of 512 values (a core pushing per sample between timer ticks).
void BM_WaveViewUpdateOf512Values (benchmark::State& state)
{
	WaveView wave (CRect (0, 0, 400, 100), nullptr, -1);
	for (auto _ : state)
	{
		state.PauseTiming ();
		for (int i = 0; i < 512; ++i)
			wave.pushDataValue (i / 512.);
		state.ResumeTiming ();
		wave.updateView ();
	}
	state.SetItemsProcessed (state.iterations () * 512);
}
BENCHMARK (BM_WaveViewUpdateOf512Values);

// Drawing a 400-column wave view in a frame (one update and one idle pass).
void BM_WaveViewDraw400Columns (benchmark::State& state)
{
	auto frame = owned (new CFrame (CRect (0, 0, 400, 100), nullptr));
	frame->open (nullptr, PlatformType::kOffscreen);
	auto wave = new WaveView (CRect (0, 0, 400, 100), nullptr, -1);
	frame->addView (wave);
	for (auto _ : state)
	{
		wave->pushDataValue (0.7);
		wave->updateView ();
		frame->idle ();
	}
}
BENCHMARK (BM_WaveViewDraw400Columns)->Unit (benchmark::kMicrosecond);

// One message sent (a presence query, answered at once) and drained by an update.
void BM_CustomKnobViewSendMessageAndUpdate (benchmark::State& state)
{
	CustomKnobView knob (CRect (0, 0, 40, 40), nullptr, -1, 1, 40., nullptr, CPoint (), false);
	CustomViewMessage message;
	message.message = kCustomViewMessageHello;
	message.queryString = CustomKnobView::kHelloQuery;
	for (auto _ : state)
	{
		knob.sendMessage (&message);
		knob.updateView ();
	}
	state.SetItemsProcessed (state.iterations ());
}
BENCHMARK (BM_CustomKnobViewSendMessageAndUpdate);

} // namespace
