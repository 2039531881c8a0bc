#pragma once
// IGlobalEvent: the mark of an event type of the bus (BusEventManager<T>). An event is a small value record
// built by its constructor and read-only afterwards; its `std::string ToString() const` gives the text the
// publication history records. The mark adds no virtual functions, so events stay plain values.
namespace core {

struct IGlobalEvent {};

}  // namespace core
