#pragma once

// Declarations of the render-state types and their short names, for headers that only hold
// pointers or references to them. Each template has exactly one instantiation, named below.
class RenderStates;
class RenderStatesSetter;
class RenderStatesStack;
template <class States, class Setter>
class RenderStatesCache;
template <class States, class Cache>
class RenderStatesBufferTemplate;
template <class States, class Cache>
class RenderStateTemplate;
template <class States, class Cache>
class RenderStatesCollectionTemplate;

using StatesCache = RenderStatesCache<RenderStates, RenderStatesSetter>;
using RenderStatesBuffer = RenderStatesBufferTemplate<RenderStates, StatesCache>;
using RenderState = RenderStateTemplate<RenderStates, StatesCache>;
using RenderStatesCollection = RenderStatesCollectionTemplate<RenderStates, StatesCache>;
