// The release on offer in the flow's tests: an otherwise empty program with a newer version block.
int main()
{
    return 0;
}
