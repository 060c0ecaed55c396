// CustomViewMessage: the record a plug-in core hands to ICustomView::sendMessage (by address),
// for the custom knob view.
//
// Thread contract: a record belongs to one thread at a time; the view copies it.
#pragma once

#include "vstgui_lite/lib/vstguibase.h"
#include <string>

namespace VSTGUI {

enum CustomViewMessageCode : uint32
{
	kCustomViewMessageDefault = 1, // queued and passed over
	kCustomViewMessageSetAlpha = 2, // the view's alpha becomes messageValue
	kCustomViewMessageHello = 3,    // presence query: "Hello There!" is answered "I'm Here!!"
};

struct CustomViewMessage
{
	CustomViewMessage () = default;
	CustomViewMessage (const CustomViewMessage&) = default;
	CustomViewMessage& operator= (const CustomViewMessage&) = default;

	uint32 message {kCustomViewMessageDefault};
	bool firstFlag {true};   // carried along; no receiver reads it
	bool secondFlag {false}; // carried along; no receiver reads it
	double messageValue {1.0};
	std::string queryString;
	std::string replyString;
	// Set by a view answering a presence query: that view's address.
	void* messageData {nullptr};
};

} // VSTGUI
